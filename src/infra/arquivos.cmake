# The logging categories serve the answer readers too (norvak_respostas).
list(APPEND NORVAK_RESPOSTAS infra/categorias_log.h infra/categorias_log.cpp)
list(APPEND NORVAK_CPP
  infra/aplicacao.h infra/aplicacao.cpp
  infra/pasta_modulos.h infra/pasta_modulos.cpp
  infra/plataforma.h infra/plataforma.cpp
  infra/sessao.h infra/sessao.cpp
  infra/direitos_modulos.h infra/direitos_modulos.cpp
  infra/constantes.h infra/constantes.cpp
  infra/rotas.h infra/rotas.cpp
  infra/biblioteca.h infra/biblioteca.cpp
  infra/ip_local.h infra/ip_local.cpp
  infra/preferencias.h infra/preferencias.cpp
  infra/pasta_local.h infra/pasta_local.cpp
  infra/arquivo_privado.h infra/arquivo_privado.cpp
  infra/texto_limitado.h infra/texto_limitado.cpp
  infra/linha_comando.h infra/linha_comando.cpp
)
list(APPEND NORVAK_CPP
  infra/valida_campo_formulario.h infra/valida_campo_formulario.cpp
  infra/atalhos_desktop_web.h infra/atalhos_desktop_web.cpp
)
