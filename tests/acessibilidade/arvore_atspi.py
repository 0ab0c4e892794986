#!/usr/bin/python3
"""What a screen reader reads of a running program: its AT-SPI tree, through the accessibility bus.

arvore_atspi.py PID prints, as JSON, every object on display (state "showing") of the application
with that process id: its role as AT-SPI names it, its name, its description and its depth.
"""
import json
import sys

import pyatspi


def aplicacao(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def percorrer(objeto, profundidade, saida):
    try:
        estados = objeto.getState()
        mostrado = estados.contains(pyatspi.STATE_SHOWING)
        if profundidade > 1 and not mostrado:
            return
        saida.append({
            "papel": objeto.getRoleName(),
            "nome": objeto.name or "",
            "descricao": objeto.description or "",
            "profundidade": profundidade,
        })
        for filho in objeto:
            if filho is not None:
                percorrer(filho, profundidade + 1, saida)
    except Exception as erro:  # an object gone while walking: say so, the caller decides
        saida.append({"papel": "erro", "nome": str(erro), "descricao": "", "profundidade": profundidade})


def main():
    app = aplicacao(int(sys.argv[1]))
    if app is None:
        print(f"aplicação {sys.argv[1]} não está no barramento de acessibilidade", file=sys.stderr)
        return 1
    saida = []
    percorrer(app, 0, saida)
    json.dump(saida, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
