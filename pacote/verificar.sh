#!/usr/bin/env bash
# Checks the two Debian packages in the folder given, without installing them on this machine:
# lintian (no errors), the desktop entry, the AppStream data, the versions, and, unpacked into a
# temporary root, the client's self-test on a virtual X server and the packaged server (with its own
# configuration file) answering a demo login over HTTPS on loopback. Packages of another machine
# (arm64) run under the emulator given after the folder (its command and options).
#     pacote/verificar.sh PASTA [EMULADOR...]
set -euo pipefail
cd "$(dirname "$0")/.."
pasta=$1
shift
emulador=("$@")
cliente=$(echo "$pasta"/norvak_*.deb)
servidor=$(echo "$pasta"/norvak-servidor_*.deb)
[ -f "$cliente" ] && [ -f "$servidor" ] || { echo "pacotes não encontrados em $pasta" >&2; exit 1; }

lintian --fail-on error "$cliente" "$servidor"

raiz=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$raiz"' EXIT
dpkg-deb -x "$cliente" "$raiz"
dpkg-deb -x "$servidor" "$raiz"

desktop-file-validate "$raiz/usr/share/applications/br.com.norvak.norvak.desktop"
appstreamcli validate --no-net --pedantic "$raiz/usr/share/metainfo/br.com.norvak.norvak.metainfo.xml"
# Listed for phones too: Phosh's form factors, and the smallest display in the AppStream data.
grep -qx 'X-Purism-FormFactor=Workstation;Mobile;' "$raiz/usr/share/applications/br.com.norvak.norvak.desktop"
grep -q '<display_length compare="ge">360</display_length>' \
  "$raiz/usr/share/metainfo/br.com.norvak.norvak.metainfo.xml"

# Both programs print the packages' version (without the Debian revision).
versao=$(dpkg-deb -f "$cliente" Version)
versao=${versao%-*}
[ "$("${emulador[@]}" "$raiz/usr/bin/norvak" --version)" = "norvak $versao" ]
[ "$("${emulador[@]}" "$raiz/usr/bin/norvak-servidor" --version)" = "norvak-servidor $versao" ]
[ "$(dpkg-deb -f "$servidor" Version)" = "$(dpkg-deb -f "$cliente" Version)" ]

XDG_CONFIG_HOME="$raiz/preferencias" tests/tela_propria.sh "${emulador[@]}" "$raiz/usr/bin/norvak" --self-test

# The packaged configuration file must be accepted; the test overrides its port, its database and its
# certificate (the one the postinst would make, made here for 127.0.0.1), and logs in over HTTPS
# trusting exactly that certificate.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$raiz/chave.pem" -out "$raiz/certificado.pem" 2>/dev/null
"${emulador[@]}" "$raiz/usr/bin/norvak-servidor" --config "$raiz/etc/norvak-servidor/norvak-servidor.conf" \
  --port 0 --db "$raiz/demo.db" --demo --tls-cert "$raiz/certificado.pem" --tls-key "$raiz/chave.pem" \
  >"$raiz/servidor.log" &
pid=$!
python3 - "$raiz/servidor.log" "$raiz/certificado.pem" <<'PY'
import json, re, ssl, sys, time, urllib.request
for _ in range(600):
    m = re.search(r"https://127\.0\.0\.1:(\d+)/se1", open(sys.argv[1]).read())
    if m:
        break
    time.sleep(0.1)
else:
    sys.exit("o servidor do pacote não informou a porta")
url = f"https://127.0.0.1:{m.group(1)}/se1/login?pUsuario=gerente&pSenha=Z2VyZW50ZQ=="
contexto = ssl.create_default_context(cafile=sys.argv[2])
resposta = json.load(urllib.request.urlopen(url, timeout=30, context=contexto))
if resposta.get("sucesso") != "S" or not resposta.get("sessao"):
    sys.exit(f"login recusado pelo servidor do pacote: {resposta}")
PY
echo "pacotes verificados: $(basename "$cliente") $(basename "$servidor")"
