# Sourced by the benchmark scripts that run a whole game: what they share to
# pick themselves by the filter and to write the game's pictures.

# Whether FILTER (default: all) selects NAME, read as a --benchmark_filter: an
# extended regular expression, or '-' and one that leaves the name out.
selected() { # name, filter
  if [[ $2 == -* ]]; then
    ! grep -qE -- "${2#-}" <<<"$1"
  else
    grep -qE -- "$2" <<<"$1"
  fi
}

little_endian() { # value, byte count
  local value=$1 i
  for ((i = 0; i < $2; i++)); do
    printf '%b' "\\x$(printf %02x $(((value >> (8 * i)) & 255)))"
  done
}

# 24-bit rows padded to 4 bytes: what a loaded picture holds.
pixel_bytes() { # width, height
  echo $((($1 * 3 + 3) / 4 * 4 * $2))
}

# A 24-bit BMP of one grey.
write_bmp() { # file, width, height, grey as an octal escape
  local size
  size=$(pixel_bytes "$2" "$3")
  {
    printf BM
    little_endian $((54 + size)) 4
    little_endian 0 4
    little_endian 54 4
    little_endian 40 4
    little_endian "$2" 4
    little_endian "$3" 4
    little_endian 1 2
    little_endian 24 2
    little_endian 0 4
    little_endian "$size" 4
    little_endian 0 16
    head -c "$size" /dev/zero | tr '\0' "$4"
  } >"$1"
}
