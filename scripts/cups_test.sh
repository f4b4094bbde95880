#!/usr/bin/env bash
# A real print spooler for one run: starts a private cupsd (its own folder and socket, the
# system's one is left alone), adds a PDF queue (printer-driver-cups-pdf) as the default
# printer, then runs the given command with CUPS_SERVER pointing at it; the spooled PDFs land
# in $KVN_CUPS_SORTIE.
#   scripts/cups_test.sh commande [arguments...]
# Exit 77 (and the reason on stderr) when the spooler cannot be made here.
set -uo pipefail
pas_de_file() { echo "CUPS indisponible : $*" >&2; exit 77; }
[ -x /usr/sbin/cupsd ] || pas_de_file "cupsd absent (paquet cups)"
[ -x /usr/lib/cups/backend/cups-pdf ] || pas_de_file "printer-driver-cups-pdf absent"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || pas_de_file "$ppd absent"
command -v lpadmin >/dev/null || pas_de_file "lpadmin absent (paquet cups-client)"

dossier=$(mktemp -d /tmp/kvn-cups.XXXXXX)
chmod 755 "$dossier"
mkdir -p "$dossier"/{cache,spool,log,run,sortie,ppd,ssl}
chmod 1777 "$dossier/sortie"
socket=$dossier/run/cups.sock
cat >"$dossier/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dossier/cups-files.conf" <<EOF
ServerRoot $dossier
CacheDir $dossier/cache
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $dossier/spool
ServerBin /usr/lib/cups
StateDir $dossier/run
TempDir $dossier/spool
AccessLog $dossier/log/access_log
ErrorLog $dossier/log/error_log
PageLog $dossier/log/page_log
SystemGroup root
Sandboxing relaxed
EOF
# cups-pdf reads its settings from /etc/cups; the run's own output folder is given there
# only when the file says nothing else than the package's defaults.
arreter() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "${KVN_GARDE_CUPS:-}" ] || rm -rf "$dossier"
}
trap arreter EXIT
/usr/sbin/cupsd -f -c "$dossier/cupsd.conf" -s "$dossier/cups-files.conf" >"$dossier/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER=$socket
for _ in $(seq 50); do
  [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || pas_de_file "cupsd ne démarre pas : $(tail -3 "$dossier/log/cupsd.out" "$dossier/log/error_log" 2>/dev/null | tr '\n' ' ')"
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || pas_de_file "cupsd ne répond pas sur $socket"
lpadmin -p KorvanePDF -E -v cups-pdf:/ -P "$ppd" -o printer-error-policy=abort-job 2>"$dossier/log/lpadmin" ||
  pas_de_file "la file PDF ne peut pas être créée : $(cat "$dossier/log/lpadmin")"
lpadmin -d KorvanePDF >/dev/null 2>&1
export PRINTER=KorvanePDF LPDEST=KorvanePDF
export KVN_CUPS_SORTIE=$dossier/sortie KVN_CUPS_DOSSIER=$dossier
"$@"
