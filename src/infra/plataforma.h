#pragma once
#include <QString>

// The client's calls that belong to one platform (Linux with glibc, X11 or Wayland) rather than to Qt:
// each one here, and nowhere else, so that a build for another system (Android) replaces this file
// and nothing beside it. Each is called once, in main, before the application object exists.
namespace Plataforma {
// How the C library hands freed memory back to the system (glibc's thresholds; nothing elsewhere).
void ajustarDevolucaoDeMemoria();

// Who draws the keyboard on a touch screen. A choice made outside (QT_IM_MODULE) is kept. On Wayland,
// the compositor's own keyboard when it speaks a text-input protocol Qt's Wayland plugin knows (Plasma
// Mobile's KWin does); otherwise, on a seat with a touch screen, Qt Virtual Keyboard inside the window
// (phosh's squeekboard listens to text-input v3 only, which Qt 6.4 does not speak). Elsewhere (X11, a
// desktop without touch) nothing changes. Gives the input method chosen ("" for the platform's own).
QString escolherTeclado();

// What the compositor offers, as escolherTeclado reads it (tests give their own).
struct OfertaCompositor {
    bool textoDoCompositor = false; // a text-input protocol Qt's Wayland plugin speaks
    bool toque = false;             // a seat with a touch screen
};
QString tecladoPara(bool wayland, const OfertaCompositor& oferta, bool tecladoVirtualInstalado);
} // namespace Plataforma
