#pragma once
#include <QFileDevice>
#include <QString>

// What the client keeps on the device for its user (the outbox, the kept lists, the preferences) is
// readable by the owner only, whatever the umask: files 0600, their folders 0700. A file or folder
// that an older version left open to the group or to others is closed when it is next opened, with a
// line in the log, once: closed, it is never logged again.
namespace ArquivoPrivado {
inline constexpr QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The folder `caminho` with its parents; every folder from `desde` (one of them, or `caminho` itself)
// down to it is made 0700, or closed to that. False, logged, when one cannot be made.
bool criarPasta(const QString& caminho, const QString& desde);
// A file (0600) or folder (0700) that exists and lets the group or others in is closed; nothing
// otherwise. False, logged, when it cannot be.
bool fechar(const QString& caminho);
// An empty file 0600 where none is, so that whatever writes it afterwards (SQLite, QSettings, QSaveFile)
// keeps that mode; an existing one is closed. False, logged, when it cannot be made.
bool criarArquivo(const QString& caminho);
} // namespace ArquivoPrivado
