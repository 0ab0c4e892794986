/*
 * Reads the program's arguments into a LinhaComando and stores a server address given there. ler
 * walks the arguments and hands the server's value to lerServidor, which returns it split and
 * checked, or nothing. A bad value ends the reading with a text in erro. Storing is a separate
 * call, gravarServidorSeAusente, which writes only when the preferences hold neither address nor
 * port.
 */
#include "infra/linha_comando.h"

#include "infra/preferencias.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <algorithm>

namespace {
constexpr QLatin1StringView opcaoServidor("--servidor");

bool nomeDeHostValido(const QString& nome)
{
    // Labels of letters, digits and inner hyphens (RFC 1123), separated by dots.
    static const QRegularExpression rotulos(u"^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                                            "(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"_qs);
    // Each label has 1 to 63 characters: a first, up to 61 inner ones and a last. A dotted IPv4
    // address passes too, since its numbers are labels of digits.
    return nome.size() <= 253 && rotulos.match(nome).hasMatch();
}

bool enderecoValido(const QString& endereco)
{
    // Only an IPv6 address may stand in brackets, and it needs them: without brackets its colons
    // fail the host name pattern.
    if (endereco.startsWith(u'[') && endereco.endsWith(u']')) {
        const QHostAddress ip(endereco.mid(1, endereco.size() - 2));
        return ip.protocol() == QAbstractSocket::IPv6Protocol;
    }
    return nomeDeHostValido(endereco);
}
} // namespace

std::optional<LinhaComando::Servidor> LinhaComando::lerServidor(const QString& textoInteiro)
{
    const bool seguro = textoInteiro.startsWith(u"https://"_qs);
    const QString texto = seguro ? textoInteiro.mid(8) : textoInteiro;
    // The last colon separates the port, so "[::1]:8080" splits into "[::1]" and "8080". Position
    // 0 means an empty address and -1 no colon; both are refused.
    const qsizetype doisPontos = texto.lastIndexOf(u':');
    if (doisPontos <= 0)
        return std::nullopt;
    const QString endereco = texto.left(doisPontos);
    const QString porta = texto.mid(doisPontos + 1);
    bool numero = false;
    const int valor = porta.toInt(&numero);
    // toInt alone would accept a sign, as in "+80", so the characters are checked as well. A
    // number too large for an int leaves numero false.
    const bool soDigitos = !porta.isEmpty() && std::all_of(porta.begin(), porta.end(),
                                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!soDigitos || !numero || valor < 1 || valor > 65535 || !enderecoValido(endereco))
        return std::nullopt;
    // Writing the port back from its number drops leading zeros: "0080" becomes "80".
    return Servidor{endereco, QString::number(valor), seguro};
}

LinhaComando LinhaComando::ler(const QStringList& argumentos)
{
    LinhaComando linha;
    // Starts at 1 because the first argument is the program's own name. Arguments that match no
    // option are passed over, and a later valid --servidor replaces an earlier one.
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        if (argumento == u"--version") {
            linha.versao = true;
        } else if (argumento == u"--help") {
            linha.ajuda = true;
        } else if (argumento == u"--self-test") {
            linha.autoTeste = true;
        } else if (argumento == opcaoServidor || argumento.startsWith(opcaoServidor + u'=')) {
            const bool separado = argumento == opcaoServidor;
            if (separado && i + 1 >= argumentos.size()) {
                linha.erro = u"falta o valor de --servidor (ENDEREÇO:PORTA, por exemplo 127.0.0.1:8080)"_qs;
                return linha;
            }
            // The separate form takes the next argument and moves i past it, so the value is not
            // read as an option. The joined form skips the option's name and the equals sign;
            // "--servidor=" gives an empty value, which lerServidor refuses.
            const QString valor = separado ? argumentos[++i] : argumento.mid(opcaoServidor.size() + 1);
            linha.servidor = lerServidor(valor);
            if (!linha.servidor) {
                linha.erro = u"--servidor espera ENDEREÇO:PORTA (por exemplo 127.0.0.1:8080 ou "
                             "erp.empresa.com.br:8080, porta de 1 a 65535), não \"%1\""_qs.arg(valor);
                return linha;
            }
        }
    }
    return linha;
}

QString LinhaComando::textoAjuda()
{
    return u"uso: norvak [--servidor [https://]ENDEREÇO:PORTA] [--self-test] [--version] [--help]\n"
           "\n"
           "  --servidor ENDEREÇO:PORTA  grava o endereço do servidor ERP quando nenhum\n"
           "                             está gravado (um endereço gravado não muda; altere-o\n"
           "                             na tela de configuração, pelo botão da tela de login);\n"
           "                             com https:// antes, a conexão segura também\n"
           "  --version                  mostra a versão e sai\n"
           "  --self-test                carrega as telas e sai (verificação da instalação)\n"
           "  --help                     mostra este texto e sai\n"_qs;
}

bool LinhaComando::gravarServidorSeAusente(const Servidor& servidor)
{
    const auto endereco = Preferencias::ler(Preferencias::chaveIpServidor);
    const auto porta = Preferencias::ler(Preferencias::chavePortaServidor);
    // An empty text is no address: the login could not use it.
    const bool gravado = (endereco && !endereco->isEmpty()) || (porta && !porta->isEmpty());
    // Either text alone counts as stored: with only a port saved, nothing is written, so a saved
    // half is never mixed with the command line's address.
    if (gravado)
        return false;
    Preferencias::gravar(Preferencias::chaveIpServidor, servidor.endereco);
    Preferencias::gravar(Preferencias::chavePortaServidor, servidor.porta);
    if (servidor.seguro)
        Preferencias::gravar(Preferencias::chaveHttpsServidor, u"S"_qs);
    return true;
}
