#!/usr/bin/env bash
# Runs a command beside a private CUPS server whose default queue writes PDF
# files through cups-pdf. The server has its own server root, spool, logs and
# socket in a fresh temporary folder, touches nothing of the system's own CUPS
# set-up, and is stopped by its process id when the command ends.
#
# The command sees CUPS_SERVER (the socket), GC_PRINT_QUEUE (the default
# queue), GC_PRINT_PPD (its driver, for more queues) and GC_PRINT_OUTPUT (the
# folder cups-pdf writes the user's PDF files to, from the system's
# cups-pdf.conf). Exits 77 (skipped) when such a server
# cannot run here.
set -u

skip() {
  echo "SKIP: $*"
  exit 77
}

[ "$#" -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend runs only for a cupsd started as root"
for tool in /usr/sbin/cupsd lpadmin lpstat pdftoppm pdfinfo; do
  command -v "$tool" >/dev/null || skip "$tool is missing (cups-daemon, cups-client, poppler-utils)"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] || skip "cups-pdf is missing (printer-driver-cups-pdf)"

dir="$(mktemp -d "${TMPDIR:-/tmp}/gc-cupsd.XXXXXX")" || exit 1
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

# The filters run as lp and must reach the spool below this folder.
chmod 755 "$dir"
mkdir -p "$dir/root" "$dir/log" "$dir/home"
cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
CONF

/usr/sbin/cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" \
  </dev/null >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$dir/cups.sock"
unset PRINTER LPDEST
# The user's own ~/.cups/lpoptions could name another default queue.
export HOME="$dir/home"
for _ in $(seq 50); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.2
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tail -20
  skip "the private cupsd did not start"
fi

export GC_PRINT_QUEUE=glyphcrafter-pdf GC_PRINT_PPD="$ppd"
lpadmin -p "$GC_PRINT_QUEUE" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null &&
  lpadmin -d "$GC_PRINT_QUEUE" || { echo "FAIL: could not add the cups-pdf queue"; exit 1; }
# cups-pdf writes to the folder its cups-pdf.conf names (${HOME}/PDF unless
# changed), HOME being the job's user's, read from the password file.
user_home="$(getent passwd "$(id -un)" | cut -d: -f6)"
out="$(sed -n 's/^[[:space:]]*Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)"
out="${out:-\${HOME\}/PDF}"
out="${out//\$\{HOME\}/$user_home}"
out="${out//\$\{USER\}/$(id -un)}"
export GC_PRINT_OUTPUT="${out%/}"

"$@"
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  echo "== private cupsd log"
  grep -v '^D' "$dir/log/error_log" 2>/dev/null | tail -30
fi
exit "$status"
