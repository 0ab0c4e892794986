#include "leitor/leitor_teclado.h"

#include "infra/categorias_log.h"
#include "leitor/codigo_gs1.h"

#include <QCoreApplication>

namespace {
// How long after the last held key, with no other, the held keys go back to the window: a margin
// over the longest interval of a scan, so that a scanner's next key, already under way, is never
// taken for a pause.
constexpr int folgaEsperaMs = 50;

// Modifiers that type a character rather than ask for a command.
constexpr Qt::KeyboardModifiers modificadoresDeTexto =
    Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier;

// The character a key types into a code, or a null QChar when it types none.
QChar caractereDe(const QKeyEvent* tecla)
{
    const Qt::KeyboardModifiers comandos = tecla->modifiers() & ~modificadoresDeTexto;
    if (tecla->text() == QString(CodigoGs1::separadorGrupo) ||
        (comandos == Qt::ControlModifier && tecla->key() == Qt::Key_BracketRight))
        return CodigoGs1::separadorGrupo;
    if (comandos != Qt::NoModifier || tecla->text().size() != 1 || tecla->isAutoRepeat())
        return {};
    const QChar c = tecla->text().front();
    return c.isPrint() ? c : QChar();
}

bool ehFim(const QKeyEvent* tecla)
{
    const int k = tecla->key();
    return (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) &&
           (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !tecla->isAutoRepeat();
}

// Scanners that type capitals press Shift around them.
bool ehModificador(const QKeyEvent* tecla)
{
    switch (tecla->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}
} // namespace

LeitorTeclado::LeitorTeclado(QQuickItem* pai) : QQuickItem(pai)
{
    m_espera.setSingleShot(true);
    m_espera.setInterval(intervaloMaximoMs() + folgaEsperaMs);
    connect(&m_espera, &QTimer::timeout, this, &LeitorTeclado::devolver);
}

LeitorTeclado::~LeitorTeclado()
{
    vigiar(nullptr);
}

void LeitorTeclado::setIntervaloMaximoMs(int ms)
{
    if (ms <= 0 || ms == intervaloMaximoMs())
        return;
    m_rajada.setIntervaloMaximoMs(ms);
    m_espera.setInterval(ms + folgaEsperaMs);
    emit intervaloMaximoMsChanged();
}

void LeitorTeclado::itemChange(ItemChange mudanca, const ItemChangeData& dados)
{
    QQuickItem::itemChange(mudanca, dados);
    if (mudanca == ItemSceneChange)
        vigiar(isEnabled() ? dados.window : nullptr);
    else if (mudanca == ItemEnabledHasChanged)
        vigiar(dados.boolValue ? window() : nullptr);
}

// Keys held when the watch ends go back first: they were a person's. The filter sits on the
// application: besides the window's keys it sees what an input method commits straight to the
// focused item (a dead key and its letter make "Ã"), which must come after the keys held before it.
void LeitorTeclado::vigiar(QQuickWindow* janela)
{
    if (janela == m_janela)
        return;
    devolver();
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (m_janela && aplicacao)
        aplicacao->removeEventFilter(this);
    m_janela = janela;
    m_soltarDepois.clear();
    if (m_janela && aplicacao)
        aplicacao->installEventFilter(this);
}

bool LeitorTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
    if (m_devolvendo)
        return false;
    if (evento->type() == QEvent::InputMethod) {
        devolver();
        return false;
    }
    if (alvo != m_janela.data())
        return false;
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
        return antesDosAtalhos(static_cast<QKeyEvent*>(evento));
    case QEvent::KeyPress:
        return aoPressionar(static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease:
        return aoSoltar(static_cast<QKeyEvent*>(evento));
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::FocusOut:
        devolver();
        return false;
    default:
        return false;
    }
}

// Before a key press reaches the shortcuts: a key the burst takes must not fire one (Enter closing
// a box, a letter of a shortcut); any other key first gets the held ones sent ahead of it.
bool LeitorTeclado::antesDosAtalhos(QKeyEvent* tecla)
{
    const bool caractere = !caractereDe(tecla).isNull();
    if (caractere && !m_rajada.continua(tecla->timestamp()))
        devolver();
    if (caractere || (ehFim(tecla) && m_rajada.completa(tecla->timestamp()))) {
        tecla->accept();
        return true;
    }
    if (!ehModificador(tecla))
        devolver();
    return false;
}

bool LeitorTeclado::aoPressionar(QKeyEvent* tecla)
{
    const QChar c = caractereDe(tecla);
    if (!c.isNull()) {
        if (!m_rajada.continua(tecla->timestamp()))
            devolver();
        reter(tecla);
        m_rajada.acrescentar(c, tecla->timestamp());
        m_espera.start();
        return true;
    }
    if (ehFim(tecla) && m_rajada.completa(tecla->timestamp())) {
        const QString codigo = m_rajada.texto();
        descartar();
        m_soltarDepois.insert(tecla->key());
        qCDebug(logLeitor) << "leitura do teclado com" << codigo.size() << "caracteres";
        emit lido(codigo);
        return true;
    }
    if (ehModificador(tecla) && !m_rajada.vazia()) {
        reter(tecla);
        return true;
    }
    devolver();
    return false;
}

// A release keeps its place among the held keys; the release of a read's end key goes with it.
bool LeitorTeclado::aoSoltar(QKeyEvent* tecla)
{
    if (!m_rajada.vazia()) {
        reter(tecla);
        return true;
    }
    return m_soltarDepois.remove(tecla->key());
}

void LeitorTeclado::reter(const QKeyEvent* tecla)
{
    m_retidas.emplace_back(static_cast<QKeyEvent*>(tecla->clone()));
}

void LeitorTeclado::descartar()
{
    m_retidas.clear();
    m_rajada.limpar();
    m_espera.stop();
}

// The held keys, as they came, to the window, which hands them to the focused item.
void LeitorTeclado::devolver()
{
    if (m_retidas.empty())
        return;
    const auto retidas = std::move(m_retidas);
    m_retidas.clear();
    qCDebug(logLeitor) << "não era leitura:" << retidas.size() << "teclas devolvidas à janela";
    m_rajada.limpar();
    m_espera.stop();
    const QPointer<LeitorTeclado> vivo(this);
    const QPointer<QQuickWindow> janela = m_janela;
    m_devolvendo = true;
    for (const auto& tecla : retidas) {
        if (!vivo)
            return;
        if (!janela)
            break;
        QCoreApplication::sendEvent(janela, tecla.get());
    }
    m_devolvendo = false;
}
