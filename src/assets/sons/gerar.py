#!/usr/bin/env python3
"""Writes the two short sounds of a scanner's read into this folder (16-bit mono PCM, 44.1 kHz):
leitura-acerto.wav, one high beep for a code found, and leitura-erro.wav, two low buzzes for a
code not found or malformed. The WAVs are committed; the build does not run this script."""
import math
import os
import struct
import wave

TAXA = 44100
AQUI = os.path.dirname(os.path.abspath(__file__))


def tom(frequencia, segundos, volume, quadrada=False):
    """A tone with 5 ms ramps at both ends, so that it starts and stops without a click."""
    n = int(TAXA * segundos)
    rampa = int(TAXA * 0.005)
    amostras = []
    for i in range(n):
        fase = math.sin(2 * math.pi * frequencia * i / TAXA)
        onda = (1.0 if fase >= 0 else -1.0) * 0.6 if quadrada else fase
        envelope = min(1.0, i / rampa, (n - 1 - i) / rampa)
        amostras.append(int(32767 * volume * onda * envelope))
    return amostras


def silencio(segundos):
    return [0] * int(TAXA * segundos)


def gravar(nome, amostras):
    with wave.open(os.path.join(AQUI, nome), "wb") as arquivo:
        arquivo.setnchannels(1)
        arquivo.setsampwidth(2)
        arquivo.setframerate(TAXA)
        arquivo.writeframes(struct.pack("<%dh" % len(amostras), *amostras))


gravar("leitura-acerto.wav", tom(2400, 0.09, 0.5))
gravar("leitura-erro.wav", tom(330, 0.14, 0.5, True) + silencio(0.06) + tom(330, 0.14, 0.5, True))
