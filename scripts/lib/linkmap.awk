# Sums a GNU ld link map (-Wl,-Map) by where each kept input section came from: the library's file name
# for an archive member, else the object's; the link-time optimiser's output (our own code, optimised as
# a whole) as "our code". Prints "<bytes> <unwind-table bytes> <name>" per source.
# Debug sections are left out (they never reach a stripped program); mawk has no hex reader of its own.
function hex(text,   i, value) {
  value = 0
  text = tolower(text)
  sub(/^0x/, "", text)
  for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
  return value
}
/^Linker script and memory map/ { in_map = 1; next }
!in_map { next }
# An input section: " .name address size file", or a long " .name" alone with the rest on the next line.
/^ [.][^ ]+$/ { pending = $1; next }
{
  if (pending != "" && $0 ~ /^ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/) {
    section = pending; size = $2; file = $3
  } else if ($0 ~ /^ [.][^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/) {
    section = $1; size = $3; file = $4
  } else {
    pending = ""
    next
  }
  pending = ""
  if (section ~ /^[.](debug|zdebug)/) next
  bytes = hex(size)
  source = file
  sub(/[(].*$/, "", source)
  sub(/^.*\//, "", source)
  if (source ~ /[.]ltrans[.]o$/) source = "our code"
  total[source] += bytes
  if (section ~ /^[.](pdata|xdata|eh_frame)/) unwind[source] += bytes
}
END { for (source in total) printf "%d %d %s\n", total[source], unwind[source] + 0, source }
