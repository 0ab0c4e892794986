#include "infra/plataforma.h"

#include "infra/categorias_log.h"

#include <QDir>
#include <QLibraryInfo>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef NORVAK_COM_WAYLAND
#include <cstring>
#include <wayland-client.h>
#endif

namespace {
#ifdef NORVAK_COM_WAYLAND
struct Registro {
    Plataforma::OfertaCompositor oferta;
    wl_seat* assento = nullptr;
};

void capacidades(void* dados, wl_seat*, uint32_t capacidades)
{
    static_cast<Registro*>(dados)->oferta.toque |= (capacidades & WL_SEAT_CAPABILITY_TOUCH) != 0;
}
void nomeAssento(void*, wl_seat*, const char*) {}
const wl_seat_listener ouvinteAssento{capacidades, nomeAssento};

void anunciado(void* dados, wl_registry* registro, uint32_t nome, const char* interface, uint32_t)
{
    auto* r = static_cast<Registro*>(dados);
    // The text-input protocols of Qt 6.4's Wayland plugin (its text-input v4 is a draft of its own).
    for (const char* conhecido : {"zwp_text_input_manager_v2", "zwp_text_input_manager_v1",
                                  "qt_text_input_method_manager_v1", "zwp_text_input_manager_v4"})
        if (std::strcmp(interface, conhecido) == 0)
            r->oferta.textoDoCompositor = true;
    if (std::strcmp(interface, "wl_seat") == 0 && !r->assento) {
        r->assento = static_cast<wl_seat*>(wl_registry_bind(registro, nome, &wl_seat_interface, 1));
        wl_seat_add_listener(r->assento, &ouvinteAssento, r);
    }
}
void retirado(void*, wl_registry*, uint32_t) {}
const wl_registry_listener ouvinteRegistro{anunciado, retirado};

// One look at the compositor's globals and its seat, on a connection of its own closed at once.
std::optional<Plataforma::OfertaCompositor> perguntarAoCompositor()
{
    wl_display* tela = wl_display_connect(nullptr);
    if (!tela)
        return std::nullopt;
    Registro r;
    wl_registry* registro = wl_display_get_registry(tela);
    wl_registry_add_listener(registro, &ouvinteRegistro, &r);
    wl_display_roundtrip(tela); // the globals
    wl_display_roundtrip(tela); // the seat's capabilities
    if (r.assento)
        wl_seat_destroy(r.assento);
    wl_registry_destroy(registro);
    wl_display_disconnect(tela);
    return r.oferta;
}
#endif

bool sessaoWayland()
{
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty())
        return plataforma.startsWith(u"wayland"_qs);
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"_qs;
}

bool tecladoVirtualInstalado()
{
    const QDir pasta(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforminputcontexts"_qs);
    return !pasta.entryList({u"libqtvirtualkeyboardplugin*"_qs}, QDir::Files).isEmpty();
}
} // namespace

namespace Plataforma {
void ajustarDevolucaoDeMemoria()
{
#ifdef __GLIBC__
    // A big list's blocks (its answer, records and texts, the parser's buffers) go to the system when
    // freed, whichever thread freed them. By default glibc raises both thresholds after the first big
    // block is freed, and each thread's heap then keeps up to twice that size of freed memory for
    // itself: a list closed and opened again left tens of megabytes behind. Fixed values turn that
    // adjustment off. Below the first one, blocks come from the heap and are reused without touching
    // fresh pages, as a drawn frame's images are; the second keeps room for a few of those.
    constexpr int blocoProprio = 8 * 1024 * 1024;   // from this size a block has pages of its own
    constexpr int sobraGuardada = 16 * 1024 * 1024; // freed memory a heap keeps at its end
    if (mallopt(M_MMAP_THRESHOLD, blocoProprio) != 1 || mallopt(M_TRIM_THRESHOLD, sobraGuardada) != 1)
        qCWarning(logApp) << "não foi possível ajustar a devolução de memória ao sistema";
#endif
}

QString tecladoPara(bool wayland, const OfertaCompositor& oferta, bool instalado)
{
    if (!wayland || oferta.textoDoCompositor || !oferta.toque)
        return QString();
    return instalado ? u"qtvirtualkeyboard"_qs : QString();
}

namespace {
QString perguntarQuemDesenha()
{
    if (qEnvironmentVariableIsSet("QT_IM_MODULE"))
        return qEnvironmentVariable("QT_IM_MODULE");
    if (!sessaoWayland())
        return QString();
#ifdef NORVAK_COM_WAYLAND
    const std::optional<OfertaCompositor> oferta = perguntarAoCompositor();
    if (!oferta)
        return QString(); // Qt says why it cannot reach the compositor
    const bool instalado = tecladoVirtualInstalado();
    if (oferta->toque && !oferta->textoDoCompositor && !instalado)
        qCWarning(logApp) << "tela de toque sem teclado do compositor e sem o Qt Virtual Keyboard"
                             " (qt6-virtualkeyboard-plugin): os campos não terão teclado na tela";
    return tecladoPara(true, *oferta, instalado);
#else
    return QString();
#endif
}
} // namespace

QString escolherTeclado()
{
    const QString escolhido = perguntarQuemDesenha();
    if (escolhido == u"qtvirtualkeyboard"_qs) {
        qputenv("QT_IM_MODULE", escolhido.toLatin1());
        // The keyboard is the window's own panel (TecladoNaJanela.qml), never a window of its own.
        qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
        qCInfo(logApp) << "teclado na tela: Qt Virtual Keyboard na janela";
    }
    return escolhido;
}
} // namespace Plataforma
