# The answer readers (norvak_respostas): from an answer's bytes to records, checked.
list(APPEND NORVAK_RESPOSTAS
  service/resultado_servico.h
  service/abandono_carga.h
  service/texto_resposta.h service/texto_resposta.cpp
  service/decodificacao_json.h service/decodificacao_json.cpp
  service/figura_dashboard.h service/figura_dashboard.cpp
)
list(APPEND NORVAK_CPP
  service/codificacao_url.h service/codificacao_url.cpp
  service/requisicao_http.h service/requisicao_http.cpp
  service/analisador_resposta.h service/analisador_resposta.cpp
  service/requisicao_sem_connection.h service/requisicao_sem_connection.cpp
  service/conexao_servidor.h service/conexao_servidor.cpp
  service/conexao_da_sessao.h service/conexao_da_sessao.cpp
  service/impressao_chave.h service/impressao_chave.cpp
  service/lista_guardada.h service/lista_guardada.cpp
  service/gravacao_lista.h service/gravacao_lista.cpp
  service/service_base.h service/service_base.cpp
  service/estoque_service.h service/estoque_service.cpp
  service/estoque_service2.h service/estoque_service2.cpp
  service/producao_service.h service/producao_service.cpp
  service/despachar_pedido_service.h service/despachar_pedido_service.cpp
  service/lancamento.h
  service/envio_lancamento.h service/envio_lancamento.cpp
  service/lancamento_guardado.h
  service/fila_em_disco.h service/fila_em_disco.cpp
  service/janela_envio.h service/janela_envio.cpp
  service/fila_lancamentos.h service/fila_lancamentos.cpp
  service/dashboard_service.h service/dashboard_service.cpp
)
