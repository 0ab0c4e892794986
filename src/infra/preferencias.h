#pragma once
#include <QString>
#include <optional>

// The local preferences store: text values by key, kept across runs (QSettings, the platform's own store).
namespace Preferencias {
inline constexpr auto chaveIpServidor = "ipserver";
inline constexpr auto chavePortaServidor = "portserver";
inline constexpr auto chaveUsuario = "userserver";

// Absent when the key was never written.
std::optional<QString> ler(const char* chave);
void gravar(const char* chave, const QString& valor);
} // namespace Preferencias
