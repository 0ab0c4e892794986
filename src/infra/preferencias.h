#pragma once
#include <QString>
#include <optional>

// The local preferences store: text values by key, kept across runs (QSettings, the platform's own store).
namespace Preferencias {
inline constexpr auto chaveIpServidor = "ipserver";
inline constexpr auto chavePortaServidor = "portserver";
inline constexpr auto chaveUsuario = "userserver";
// "S" when the server is reached over HTTPS; absent or anything else is plain HTTP.
inline constexpr auto chaveHttpsServidor = "httpsserver";

// The preference that pins a server's public key (SHA-256 of its DER SubjectPublicKeyInfo, hex).
QString chaveFixadaDe(const QString& host, const QString& porta);

// The store's file and its folder made the owner's only (ArquivoPrivado) before anything is written:
// QSettings replaces the file keeping the mode it finds. Run once at start, after the application's
// names are set.
void prepararArquivo();

// Absent when the key was never written.
std::optional<QString> ler(const char* chave);
void gravar(const char* chave, const QString& valor);
std::optional<QString> ler(const QString& chave);
void gravar(const QString& chave, const QString& valor);
void remover(const QString& chave);
} // namespace Preferencias
