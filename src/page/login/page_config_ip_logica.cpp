/*
 * Loads the stored server address, port and HTTPS choice into editable fields, keeps a second copy
 * of each as the baseline, and on saving writes back just the values that differ from it.
 * getCredential has to run first, or salvaTudo logs a warning and writes nothing. The pinned key
 * is looked up and removed by the address and port held in the fields, saved or not.
 */
#include "page/login/page_config_ip_logica.h"

#include "infra/categorias_log.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"

void PageConfigIPLogica::getCredential()
{
    oldip = Preferencias::ler(Preferencias::chaveIpServidor).value_or(QString());
    oldport = Preferencias::ler(Preferencias::chavePortaServidor).value_or(QString());
    // A missing preference compares unequal to "S", so it reads as false; saving with the choice
    // unchanged then leaves it missing and does not write "N".
    oldseguro = Preferencias::ler(Preferencias::chaveHttpsServidor) == u"S"_qs;
    seguro = oldseguro;
    endereco = oldip;
    porta = oldport;
    Sessao::alterar([this](ValoresSessao& s) {
        s.ipServidor = endereco;
        s.portaServidor = porta;
    });
    jaLido = true;
    emit configuracaoChanged();
}

void PageConfigIPLogica::salvaTudo()
{
    // Before the stored values are known, a comparison would store the empty fields over them.
    if (!jaLido) {
        qCWarning(logLogin) << "Gravar antes de ler as preferências: nada gravado";
        return;
    }
    if (endereco != oldip)
        Preferencias::gravar(Preferencias::chaveIpServidor, endereco);
    if (porta != oldport)
        Preferencias::gravar(Preferencias::chavePortaServidor, porta);
    if (seguro != oldseguro)
        Preferencias::gravar(Preferencias::chaveHttpsServidor, seguro ? u"S"_qs : u"N"_qs);
    emit fechar();
}

bool PageConfigIPLogica::temChaveFixada() const
{
    return Preferencias::ler(Preferencias::chaveFixadaDe(endereco, porta)).has_value();
}

void PageConfigIPLogica::limparChaveFixada()
{
    Preferencias::remover(Preferencias::chaveFixadaDe(endereco, porta));
    qCInfo(logLogin).noquote() << "chave confiada de" << endereco + u':' + porta << "apagada";
    emit configuracaoChanged();
}
