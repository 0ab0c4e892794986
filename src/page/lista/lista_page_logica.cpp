/*
 * Runs the loads, filter, search, sorting, reports and code reads of a list screen. Refreshes and
 * filters meet in iniciarCarga, which numbers a load and starts the coroutine carregar; that asks
 * the server, may fall back on the answer kept on disk, and ends in concluirCarga, which hands new
 * rows to trocarFonte. Loads overlap and share the members, so each carries its number and an
 * abandon handle, and carregar checks after each wait that the object still exists. The search
 * text and page size are held here because each new row source must receive them again.
 */
#include "page/lista/lista_page_logica.h"

#include "infra/categorias_log.h"
#include "leitor/leitura_tela.h"
#include "leitor/mensagem_leitura.h"
#include "page/filtro/filtro_variant.h"
#include "page/mensagem_falha.h"

#include "service/conexao_servidor.h"
#include "service/lista_guardada.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {
// The server was not reached at all, or did not answer in time: not a refusal, not an ended session.
bool foraDeAlcance(const ResultadoServico<std::unique_ptr<TabelaDataSource>>& resultado)
{
    // falhou() is tested first, so falha() is read only when there is a failure. The answer
    // decides both whether carregar looks for the kept list and whether concluirCarga marks the
    // rows as out of date.
    return resultado.falhou() && (resultado.falha().motivo == MotivoFalha::SemConexao ||
                                  resultado.falha().motivo == MotivoFalha::TempoEsgotado);
}

// The kept answer of the list `caminho` for the connection's user on its server, read on a worker
// thread.
QCoro::Task<std::optional<ListaGuardada::Lida>> lerGuardada(QString caminho, const ConexaoServidor& conexao)
{
    // Worked out before the worker starts. Without a destination the caller gets no kept answer
    // and reports the server's failure instead.
    const auto destino = ListaGuardada::destino(caminho, conexao);
    if (!destino)
        co_return std::nullopt;
    // The destination is captured by value, so the worker touches neither the connection nor the
    // coroutine's locals.
    QFuture<std::optional<ListaGuardada::Lida>> leitura =
        QtConcurrent::run([destino = *destino] { return ListaGuardada::ler(destino); });
    // Taken out, not copied: the body must stay the decoder's own (see ServiceBase::decodificarResposta).
    co_await QFuture<void>(leitura);
    co_return leitura.takeResult();
}
} // namespace

ListaPageLogica::ListaPageLogica(ParametrosFiltro parametros, QObject* pai)
    : LogicaConectada(pai), m_parametros(std::move(parametros))
{
}

ListaPageLogica::~ListaPageLogica()
{
    // Each load's coroutine shares ownership of its handle, so the signal still reaches it after
    // this list is gone.
    for (const auto& abandono : std::as_const(m_abandonosPendentes))
        abandono->abandonar();
}

void ListaPageLogica::setLinhasPorPagina(int linhas)
{
    if (linhas <= 0 || linhas == m_linhasPorPagina)
        return;
    m_linhasPorPagina = linhas;
    // The page starts at the same first row, now with the new size. Without rows the size is just
    // stored, and trocarFonte applies it to the first source.
    if (m_fonteDados)
        m_fonteDados->definirPagina(m_fonteDados->primeiraLinha(), linhas);
    emit linhasPorPaginaChanged();
}

QVariant ListaPageLogica::filtroVariant() const
{
    // m_filtro starts as a default Filtro, so QML sees a map before the dialog is first used, and
    // null once an answer leaves it empty.
    return m_filtro ? QVariant(FiltroVariant::paraMapa(*m_filtro)) : QVariant::fromValue(nullptr);
}

void ListaPageLogica::refrescarTela()
{
    iniciarCarga(std::nullopt, false);
}

void ListaPageLogica::puxarParaAtualizar()
{
    iniciarCarga(std::nullopt, true);
}

void ListaPageLogica::chamarFiltro()
{
    emit abrirFiltro(m_parametros.titulo, m_parametros.colunaPadrao, colunas(), m_parametros.exibirPeriodo);
}

void ListaPageLogica::receberFiltro(const QVariant& resposta)
{
    m_filtro = FiltroVariant::deVariant(resposta);
    if (m_filtro && m_filtro->campo) {
        // campo holds the caption's position; the request wants the server's field at that position.
        bool numero = false;
        const int posicao = m_filtro->campo->toInt(&numero);
        // The position comes from outside, so text that is no number and positions beyond the list
        // stop here, before they index campos(). No load starts then.
        if (!numero || posicao < 0 || posicao >= campos().size()) {
            qCWarning(logTela) << "filtro com coluna desconhecida:" << *m_filtro->campo;
            emit filtroChanged();
            return;
        }
        // From here campo holds the server's name, no longer a position: "2" becomes campos()[2].
        // The caption below therefore still uses posicao.
        m_filtro->campo = campos()[posicao];
        emit filtroChanged();
        const QString valor = m_filtro->valor.value_or(QString());
        iniciarCarga(m_filtro, false,
                     u"Filtro: "_qs + colunas()[posicao] + u" contém "_qs +
                         (valor.isEmpty() ? u"“”"_qs : valor));
        // Without a campo no load is started; the rows stay as they are and just the filter
        // property is announced.
        return;
    }
    emit filtroChanged();
}

void ListaPageLogica::tratarAcoesAtalhos(AtalhoTelaIntent intent)
{
    if (intent.tipo() == AtalhoTelaType::Filtrar)
        chamarFiltro();
    else if (intent.tipo() == AtalhoTelaType::Imprimir && m_fonteDados && !m_relatorio.gerando())
        emit escolherRelatorio();
}

void ListaPageLogica::buscar(const QString& texto)
{
    if (texto == m_textoBusca)
        return;
    m_textoBusca = texto;
    if (m_fonteDados)
        m_fonteDados->buscar(texto);
    emit buscaChanged();
}

QString ListaPageLogica::nomeRelatorio() const
{
    // Only letters and digits, runs of anything else made one "-": the title may hold a "/".
    QString nome;
    // The dash is added once per run and never at the start: a title folded to "producao /
    // expedicao" gives "producao-expedicao", since the space after the "/" finds the dash already
    // there.
    for (QChar c : BuscaLinhas::dobrar(titulo())) {
        if (c.isLetterOrNumber())
            nome.append(c);
        else if (!nome.isEmpty() && !nome.endsWith(u'-'))
            nome.append(u'-');
    }
    // Runs were collapsed above, so at most one dash can be left at the end.
    if (nome.endsWith(u'-'))
        nome.chop(1);
    return nome.isEmpty() ? u"relatorio"_qs : nome;
}

QString ListaPageLogica::textoSemConexao() const
{
    if (!m_semConexao)
        return {};
    return u"Dados de "_qs + m_horaLinhas.toLocalTime().toString(u"dd/MM/yyyy HH:mm"_qs) +
           u": sem conexão com o servidor"_qs;
}

QString ListaPageLogica::textoFiltroRelatorio() const
{
    // The connection notice goes first, then the filter, then the search. A search of blanks alone
    // is not mentioned.
    QStringList partes;
    if (m_semConexao)
        partes.append(textoSemConexao());
    if (!m_textoFiltroAtivo.isEmpty())
        partes.append(m_textoFiltroAtivo);
    if (!m_textoBusca.trimmed().isEmpty())
        partes.append(u"Busca: “"_qs + m_textoBusca.trimmed() + u"”"_qs);
    return partes.isEmpty() ? u"Sem filtro: todas as linhas"_qs : partes.join(u"   ·   "_qs);
}

bool ListaPageLogica::gerarPdf(const QColor& corMarcacao)
{
    return m_relatorio.iniciar(GeracaoRelatorio::Pdf, m_fonteDados,
                               {titulo(), nomeRelatorio(), textoFiltroRelatorio(), corMarcacao});
}

bool ListaPageLogica::gerarCsv()
{
    return m_relatorio.iniciar(GeracaoRelatorio::Csv, m_fonteDados,
                               {titulo(), nomeRelatorio(), textoFiltroRelatorio(), {}});
}

QStringList ListaPageLogica::modelosEtiqueta()
{
    // Keeps the order of ModeloEtiqueta::modelos(), because gerarEtiquetas uses the chosen
    // position as an index into that same list.
    QStringList nomes;
    for (const ModeloEtiqueta& m : ModeloEtiqueta::modelos())
        nomes.append(m.nome);
    return nomes;
}

bool ListaPageLogica::gerarEtiquetas(int modelo)
{
    if (!temEtiquetas() || modelo < 0 || modelo >= ModeloEtiqueta::modelos().size())
        return false;
    return m_relatorio.iniciar(GeracaoRelatorio::Etiquetas, m_fonteDados,
                               {u"Etiquetas - "_qs + titulo(),
                                u"etiquetas-"_qs + nomeRelatorio(),
                                textoFiltroRelatorio(),
                                {},
                                ModeloEtiqueta::modelos()[modelo],
                                camposEtiqueta()});
}

void ListaPageLogica::ordenar(int coluna, bool crescente)
{
    if (!m_fonteDados || coluna < 0 || coluna >= m_fonteDados->columnCount())
        return;
    m_relatorio.cancelar(); // its rows would change order under it
    m_fonteDados->sort(coluna, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_indiceColunaOrdenada = coluna;
    m_ordemCrescente = crescente;
    emit ordenacaoChanged();
}

void ListaPageLogica::ordenarPorColuna(int coluna)
{
    // With column 2 sorted ascending, a tap on 2 gives descending and a tap on 5 gives ascending.
    // The initial -1 matches no column, so the first tap is ascending.
    ordenar(coluna, coluna == m_indiceColunaOrdenada ? !m_ordemCrescente : true);
}

void ListaPageLogica::iniciarCarga(std::optional<Filtro> filtro, bool porArraste, const QString& textoFiltro)
{
    // A filtered load starts on the first page.
    const Carga carga{++m_ultimaCarga, filtro.has_value(), textoFiltro};
    // Done before the new handle joins the list, so the load being started is not abandoned by its
    // own start. Requests still waiting for the server go on.
    for (const auto& abandono : std::as_const(m_abandonosPendentes))
        abandono->abandonarSeDecodificando();
    m_abandonosPendentes.append(carga.abandono);
    ++m_cargasPendentes;
    // Numbers start at 1, leaving 0 for "none". A second pull takes this over, so the indicator
    // then waits for the later one; a plain refresh leaves it alone.
    if (porArraste)
        m_cargaArraste = carga.numero;
    emit cargaChanged();
    carregar(std::move(filtro), carga);
}

QCoro::Task<> ListaPageLogica::carregar(std::optional<Filtro> filtro, Carga carga)
{
    // The object may be destroyed during any co_await. The parameters and locals live in the
    // coroutine, but members may be touched after a wait only once descartada() has returned
    // false.
    QPointer<ListaPageLogica> vivo(this);
    const auto descartada = [&vivo] {
        if (!vivo)
            qCDebug(logTela) << "carga concluída depois que a tela fechou: descartada";
        return !vivo;
    };
    // The request keeps it alive until its answer.
    const auto conexao = conexaoDaTela();
    auto tarefa = consultar(*conexao, std::move(filtro), carga.abandono);
    auto resultado = co_await std::move(tarefa);
    if (descartada())
        co_return;
    // Tested after the wait, because another load may have brought rows meanwhile. Refusals and
    // other failures never lead to the kept list.
    if (m_fonteDados || !foraDeAlcance(resultado)) {
        concluirCarga(std::move(resultado), carga);
        co_return;
    }
    // Nothing on screen and no server: the list as the server last sent it, when it was kept.
    auto lida = co_await lerGuardada(caminhoLista(), *conexao);
    if (descartada())
        co_return;
    if (!lida) {
        concluirCarga(std::move(resultado), carga);
        co_return;
    }
    auto guardada = co_await decodificar(ResultadoServico<RespostaHttp>::comValor(std::move(lida->resposta)),
                                         carga.abandono);
    if (descartada())
        co_return;
    // Read before guardada is moved from in the branches below.
    const bool abandonada = guardada.falhou() && guardada.falha().motivo == MotivoFalha::Abandonada;
    // m_fonteDados is tested again: rows that another load delivered during the disk read or the
    // decoding must not give way to older kept ones. In that case the last branch reports the
    // server's failure.
    if (guardada.temValor() && !m_fonteDados) {
        concluirCarga(std::move(guardada), carga, lida->hora);
    } else if (abandonada) {
        // Passes on the abandonment rather than the server's failure, so concluirCarga shows no
        // message for a load that was given up.
        concluirCarga(std::move(guardada), carga);
    } else {
        if (!guardada.temValor())
            qCWarning(logTela).noquote() << "lista guardada ilegível:"
                                         << (guardada.falhou() ? guardada.falha().mensagem : u"recusada"_qs);
        concluirCarga(std::move(resultado), carga);
    }
}

void ListaPageLogica::concluirCarga(ResultadoCarga resultado, const Carga& carga,
                                    std::optional<QDateTime> guardadaEm)
{
    // The bookkeeping comes first and for every outcome, abandoned loads included; otherwise
    // carregando would stay true.
    --m_cargasPendentes;
    m_abandonosPendentes.removeOne(carga.abandono);
    // Compared by number, so another load that finishes during a pull does not end its indicator.
    if (m_cargaArraste == carga.numero)
        m_cargaArraste = 0;
    if (resultado.falhou() && resultado.falha().motivo == MotivoFalha::Abandonada) {
        qCDebug(logTela) << "carga abandonada";
    } else if (resultado.temValor()) {
        m_falhaCarga.clear();
        // The kept rows are the whole list, whatever this load asked for.
        m_textoFiltroAtivo = guardadaEm ? QString() : carga.textoFiltro;
        // Rows fresh from the server take the time of completion, kept ones the time they were
        // stored with.
        m_horaLinhas = guardadaEm.value_or(QDateTime::currentDateTime());
        m_cargaDasLinhas = carga.numero;
        // Before the rows go in: whoever opens a row at once must find what they are.
        m_semConexao = guardadaEm.has_value();
        trocarFonte(std::move(resultado).valor(), carga.primeiraPagina);
    } else {
        const QString mensagem = resultado.foiRecusado() ? MensagemFalha::consultaRecusada(resultado.recusa())
                                                         : MensagemFalha::consulta(resultado.falha());
        // Example for the test below: load 1 times out after load 2 has brought the rows. 1 > 2 is
        // false, so the rows stay unmarked; a load 3 that times out marks them.
        if (m_fonteDados) {
            // The rows stay, but the server can no longer confirm them (unless they came after this
            // load was sent).
            if (foraDeAlcance(resultado) && carga.numero > m_cargaDasLinhas)
                m_semConexao = true;
            emit avisarFalha(mensagem);
        } else {
            m_falhaCarga = mensagem;
        }
    }
    emit cargaChanged();
}

void ListaPageLogica::trocarFonte(std::unique_ptr<TabelaDataSource> nova, bool primeiraPagina)
{
    // Read from the old source before it is replaced. An unfiltered reload that showed rows from
    // 40 on asks for 40 again; a filtered or first load asks for 0.
    const int primeira = primeiraPagina || !m_fonteDados ? 0 : m_fonteDados->primeiraLinha();
    m_relatorio.cancelar(); // it was writing the rows being replaced
    // The parent is set before release() below, so the source has an owner once the unique_ptr
    // lets go. Search, page and signal are also ready before fonteDadosChanged shows it to the
    // screen.
    nova->setParent(this);
    nova->buscar(m_textoBusca);
    nova->definirPagina(primeira, m_linhasPorPagina);
    connect(nova.get(), &TabelaDataSource::abrirPersiste, this, &ListaPageLogica::abrirPersiste);
    TabelaDataSource* antiga = m_fonteDados;
    m_fonteDados = nova.release();
    emit fonteDadosChanged();
    // Deleted after the signal and from the event loop, so the screen has moved to the new source
    // before the old one goes.
    if (antiga)
        antiga->deleteLater();
}

void ListaPageLogica::tratarLeitura(const QString& codigo)
{
    const auto lido =
        LeituraTela::interpretar(codigo, [this](const QString& m) { emit leituraConcluida(false, m); });
    if (!lido)
        return;
    // Without rows the result is -1 too, so past the next test m_fonteDados is known to be set.
    const int registro = m_fonteDados ? m_fonteDados->localizarRegistro(*lido) : -1;
    if (registro < 0) {
        emit leituraConcluida(false, MensagemLeitura::naoEncontrado(*lido));
        return;
    }
    // The second condition asks that the marked row is still visible. If a search has hidden it
    // since, the read goes on below, clearing the search and marking it again instead of opening
    // the form.
    if (registro == m_fonteDados->registroLido() && m_fonteDados->posicaoLida() >= 0) {
        emit leituraConcluida(true, {});
        m_fonteDados->detalharLido();
        return;
    }
    // Goes through buscar so that the text in the header is cleared as well, and before
    // marcarLido, so that the row is back among the visible ones when it is marked.
    if (m_fonteDados->posicaoDoRegistro(registro) < 0)
        buscar({});
    m_fonteDados->marcarLido(registro);
    emit leituraConcluida(true, MensagemLeitura::marcado(*lido));
}
