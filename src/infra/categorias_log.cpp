/*
 * Defines the log categories with info as the lowest level on by default; the dotted names let one
 * rule reach a group, as norvak.service.* reaches norvak.service.retorno.
 */
#include "infra/categorias_log.h"

Q_LOGGING_CATEGORY(logApp, "norvak.app", QtInfoMsg)
Q_LOGGING_CATEGORY(logNavegacao, "norvak.navegacao", QtInfoMsg)
Q_LOGGING_CATEGORY(logSessao, "norvak.sessao", QtInfoMsg)
Q_LOGGING_CATEGORY(logService, "norvak.service", QtInfoMsg)
Q_LOGGING_CATEGORY(logLogin, "norvak.login", QtInfoMsg)
Q_LOGGING_CATEGORY(logTela, "norvak.tela", QtInfoMsg)
Q_LOGGING_CATEGORY(logDashboard, "norvak.dashboard", QtInfoMsg)
Q_LOGGING_CATEGORY(logLeitor, "norvak.leitor", QtInfoMsg)
Q_LOGGING_CATEGORY(logRetornoErro, "norvak.service.retorno", QtInfoMsg)
