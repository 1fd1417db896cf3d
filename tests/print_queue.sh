# shellcheck shell=bash
# Sourced by end-to-end scripts that print: a CUPS server of the test's own (private socket,
# spool and logs in $work) with one PDF queue of Debian's cups-pdf, whose files land in
# $print_out. cups-pdf reads its settings for a queue made with the address cups-pdf:/NAME from
# /etc/cups/cups-pdf-NAME.conf; the name is unique to this run and the file is removed at exit.
#
#   start_print_queue           $print_queue (its name), $print_out, CUPS_SERVER for the program
#   wait_printed_pdf N ROUNDS   waits until job N's PDF is complete and prints its path
#   printed_job_title N         the title job N was printed under (from the page log)
#
# Needs root (the cups-pdf backend refuses to run otherwise) and $work, $pids from e2e_common.sh.

start_print_queue() {
  local cups=$work/cups
  print_queue=zelmar$$
  print_out=$cups/out
  mkdir -p "$cups"/{etc,spool,cache,state,log,out} "$cups/tmp"
  # The filters run as the lp user: they must reach the queue's PPD and the spooled files.
  chmod o+x "$work"
  chmod 755 "$cups" "$cups/spool" "$cups/etc"
  chmod 1777 "$cups/tmp"
  cat >"$cups/etc/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
PageLogFormat %j %{job-name}
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
  cat >"$cups/etc/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Sandboxing Relaxed
CONF
  print_conf=/etc/cups/cups-pdf-$print_queue.conf
  printf 'Out %s\nLabel 1\n' "$print_out" >"$print_conf"
  cleanup_paths+=("$print_conf")
  cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
  pids+=($!)
  export CUPS_SERVER=$cups/cups.sock
  for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
  lpadmin -p "$print_queue" -E -v "cups-pdf:/$print_queue" \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 || fail "no print queue"
  lpstat -p "$print_queue" >/dev/null 2>&1 || fail "print queue not listed"
}

wait_printed_pdf() { # job rounds
  local f
  for _ in $(seq "$2"); do
    f=$(find "$print_out" -name "*-job_$1.pdf" 2>/dev/null | head -n1)
    # The queue is idle again once cups-pdf has finished writing the file.
    if [ -n "$f" ] && ! lpstat -o "$print_queue" 2>/dev/null | grep -q "$print_queue-$1 "; then
      echo "$f"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

printed_job_title() { # job
  awk -v j="$1" '$1==j {sub(/^[^ ]* /,""); print; exit}' "$work/cups/log/page_log"
}
