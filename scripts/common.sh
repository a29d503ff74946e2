# Shared by ./run and ./test; expects `root` to name the top of the repository.

# install_packages [PACKAGE...] installs those of packages.txt, and the given ones, that are missing.
install_packages() {
    local wanted installed missing
    wanted=$(printf '%s\n' $(sed 's/#.*//' "$root/packages.txt") "$@" | sort -u)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: make sure that the equivalents of packages.txt are installed." >&2
        return
    fi
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed") | xargs)
    [ -n "$missing" ] || return 0

    echo "Installing: $missing"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" = 0 ] || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends $missing
}

# As many compilers as there are cores, unless memory is too short for that many.
job_count() {
    local by_memory=$(($(awk '/MemTotal/ { print $2 }' /proc/meminfo) / 1200000 + 1))
    echo "${LUNAVEIL_JOBS:-$(($(nproc) < by_memory ? $(nproc) : by_memory))}"
}

# configure FOLDER [CMAKE OPTION...]
configure() {
    local folder=$1
    shift
    [ -f "$folder/build.ninja" ] || cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING "$@"
}

# Passes on Ninja's output, but nothing of a build that had no work. On a terminal the steps share one line.
show_progress() {
    local line wipe=
    while IFS= read -r line; do
        case $line in
        *"Re-checking globbed directories"* | "ninja: no work to do.") ;;
        "["[0-9]*/[0-9]*"] "*)
            if [ -t 1 ]; then
                wipe=$'\r\e[K'
                printf '%s%.79s' "$wipe" "$line"
            else
                echo "$line"
            fi
            ;;
        *) printf '%s%s\n' "$wipe" "$line" ;;
        esac
    done
    printf %s "$wipe"
}
