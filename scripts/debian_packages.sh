# Sourced by the set-up scripts.
#   install_missing NAME ARCH PACKAGE...
# installs those of the Debian packages that are missing, with sudo when not
# root; ARCH, when not empty, is a foreign architecture added first. A user
# who cannot install them (no sudo, or sudo refuses) gets the line to run as
# root. NAME starts each message.
install_missing() {
  local name=$1 arch=$2 package
  shift 2
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  local add_arch=""
  [ -z "$arch" ] || add_arch="dpkg --add-architecture $arch && "
  hint() {
    echo "$name: velkan needs packages that are not installed; as root, run:" >&2
    echo "  ${add_arch}apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  }
  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || hint
    sudo="sudo"
  fi
  echo "$name: installing ${missing[*]}"
  if [ -n "$arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $sudo dpkg --add-architecture "$arch" || { [ -z "$sudo" ] || hint; exit 1; }
  fi
  $sudo apt-get update || { [ -z "$sudo" ] || hint; exit 1; }
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
