# The records and their reading rules belong to the answer readers (norvak_respostas).
list(APPEND NORVAK_RESPOSTAS
  model/valor_json.h model/valor_json.cpp
  model/texto_do_servidor.h
  model/arena_de_textos.h model/arena_de_textos.cpp
  model/opcional.h
  model/registro_da_lista.h
  model/regras_campo.h model/regras_campo.cpp
  model/leitor_registro.h
  model/escrita_json.h
  model/escrita_registro.h
  model/filtro.h model/filtro.cpp
  model/estoque_model.h
  model/producao_model.h
  model/despachar_pedido_model.h
  model/movimento_estoque.h model/movimento_estoque.cpp
  model/movimento_producao.h model/movimento_producao.cpp
  model/despacho_pedido.h model/despacho_pedido.cpp
)
