#pragma once
#include <QLoggingCategory>

// One category per subsystem; debug messages are off unless QT_LOGGING_RULES="norvak.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(logApp)
Q_DECLARE_LOGGING_CATEGORY(logNavegacao)
Q_DECLARE_LOGGING_CATEGORY(logSessao)
Q_DECLARE_LOGGING_CATEGORY(logService)
Q_DECLARE_LOGGING_CATEGORY(logLogin)
Q_DECLARE_LOGGING_CATEGORY(logTela)
Q_DECLARE_LOGGING_CATEGORY(logDashboard)
// Codes read by a scanner, their sounds and preferences.
Q_DECLARE_LOGGING_CATEGORY(logLeitor)
// Requests the server refused, apart from the service's failures.
Q_DECLARE_LOGGING_CATEGORY(logRetornoErro)
