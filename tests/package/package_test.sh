#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from a finished build,
# unpacked into a scratch root, and checked there: every file it should hold
# and no other, its run-time dependencies, the programs' versions, the manual
# pages (man and groff without a warning), the bash completion as
# bash-completion loads it, the AppStream and desktop entry validators, the
# server's systemd unit (its sandbox as systemd-analyze rates it), and
# lintian, Debian's own check of a package.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION APPSTREAM_ID
set -euo pipefail

build_dir=$1
source_dir=$2
version=$3
appstream_id=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/out/staircase_"$version"_*.deb)
echo "package: ${package##*/}, $(stat -c %s "$package") bytes"
dpkg-deb --info "$package" | sed -n '/Package:/,$p'
dpkg-deb --contents "$package"

# What it holds, exactly.
root="$scratch/root"
dpkg-deb -x "$package" "$root"
expected="./usr/bin/staircase
./usr/bin/staircase-cli
./usr/bin/staircase-server
./usr/lib/systemd/system/staircase-server.service
./usr/share/applications/staircase.desktop
./usr/share/bash-completion/completions/staircase
./usr/share/bash-completion/completions/staircase-cli
./usr/share/bash-completion/completions/staircase-server
./usr/share/doc/staircase/changelog.gz
./usr/share/doc/staircase/copyright
./usr/share/doc/staircase/examples/staircase-nginx.conf
./usr/share/icons/hicolor/48x48/apps/staircase.png
./usr/share/icons/hicolor/scalable/apps/staircase.svg
./usr/share/man/man6/staircase-cli.6.gz
./usr/share/man/man6/staircase-server.6.gz
./usr/share/man/man6/staircase.6.gz
./usr/share/metainfo/$appstream_id.metainfo.xml
./usr/share/zsh/vendor-completions/_staircase-cli
./usr/share/zsh/vendor-completions/_staircase-server"
held=$(cd "$root" && find . -type f | LC_ALL=C sort)
[[ "$held" == "$(LC_ALL=C sort <<< "$expected")" ]] || fail "files: $(diff <(echo "$held") <(LC_ALL=C sort <<< "$expected"))"
[[ -z $(cd "$root" && find . ! -type f ! -type d) ]] || fail "the package holds other things than files"

# Run-time dependencies, as dpkg-shlibdeps found them.
depends=$(dpkg-deb --field "$package" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6core6; do
    [[ "$depends" == *"$library "* || "$depends" == *"$library," ]] || fail "Depends lacks $library: $depends"
done

# The programs answer from the unpacked tree (the window without a display).
[[ $("$root/usr/bin/staircase-cli" --version) == "staircase-cli $version" ]] || fail "staircase-cli --version"
[[ $("$root/usr/bin/staircase" --version) == "staircase $version" ]] || fail "staircase --version"
[[ $("$root/usr/bin/staircase-server" --version) == "staircase-server $version" ]] || fail "staircase-server --version"
"$root/usr/bin/staircase-cli" index 44989 | grep -qx 44989 || fail "staircase-cli index 44989"

# The manual pages read without a warning (UTF-8 output, as man makes it:
# groff's default PostScript device has no Cyrillic glyphs).
for page in staircase staircase-cli staircase-server; do
    file="$root/usr/share/man/man6/$page.6.gz"
    shown=$(MANWIDTH=80 man -l "$file" 2> "$scratch/man.err") || fail "man -l $page"
    [[ ! -s "$scratch/man.err" ]] || fail "man -l $page: $(cat "$scratch/man.err")"
    [[ "$shown" == *NAME*"$page"*SYNOPSIS* ]] || fail "man $page has no NAME or SYNOPSIS"
    zcat "$file" | groff -Tutf8 -man -ww -z 2> "$scratch/groff.err" || fail "groff $page"
    [[ ! -s "$scratch/groff.err" ]] || fail "groff $page: $(cat "$scratch/groff.err")"
done
zcat "$root/usr/share/man/man6/staircase.6.gz" | grep -q 'Ctrl+Z' || fail "staircase(6) lists no keys"
# The server's page: every option of its --help, and the routes.
server_options=$("$root/usr/bin/staircase-server" --help |
    sed -n 's/^  \(-[A-Za-z], \)\{0,1\}\(--[a-z-]*\).*/\2/p' | LC_ALL=C sort -u)
server_page=$(MANWIDTH=200 man -l "$root/usr/share/man/man6/staircase-server.6.gz" 2> /dev/null)
for option in $server_options /api/analyse /api/health SIGHUP; do
    [[ "$server_page" == *"$option"* ]] || fail "staircase-server(6) lacks $option"
done

# Completion, found where bash-completion looks for it.
bash "$source_dir/tests/cli/completion_check.sh" --root "$root" || fail "bash completion of staircase-cli"
bash -c 'source /usr/share/bash-completion/bash_completion
         XDG_DATA_DIRS="$1/usr/share" __load_completion staircase && complete -p staircase' _ "$root" \
    > /dev/null || fail "bash completion of staircase"
# The server's: every option its --help lists and no other, folders after --data.
server_completion() {
    bash -c 'source /usr/share/bash-completion/bash_completion
             XDG_DATA_DIRS="$1/usr/share" __load_completion staircase-server || exit 1
             shift
             COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
             COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _staircase_server staircase-server "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
             printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' _ "$root" "$@"
}
[[ $(server_completion staircase-server --) == "$server_options" ]] ||
    fail "bash completion of staircase-server: $(server_completion staircase-server --) against --help's $server_options"
mkdir -p "$scratch/folders/tables" && touch "$scratch/folders/table.dat"
[[ $(server_completion staircase-server --data "$scratch/folders/") == "$scratch/folders/tables" ]] ||
    fail "bash completion of staircase-server --data: $(server_completion staircase-server --data "$scratch/folders/")"
if command -v zsh > /dev/null; then
    for command in staircase-cli staircase-server; do
        zsh -n "$root/usr/share/zsh/vendor-completions/_$command" || fail "zsh completion syntax of $command"
        # compinit finds it on $fpath and binds it to the command.
        [[ $(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -D; print -r -- ${_comps[$2]}' \
            _ "$root/usr/share/zsh/vendor-completions" "$command") == "_$command" ]] || fail "zsh finds no completion of $command"
    done
    [[ $(grep -o -- "--[a-z][a-z-]*[[}]" "$root/usr/share/zsh/vendor-completions/_staircase-server" | tr -d '[}' |
        LC_ALL=C sort -u) == "$server_options" ]] || fail "zsh completion of staircase-server: not the options of --help"
fi

# The validators of software centres and desktop menus.
appstreamcli validate --no-net "$root/usr/share/metainfo/$appstream_id.metainfo.xml" ||
    fail "appstreamcli validate"
desktop-file-validate "$root/usr/share/applications/staircase.desktop" || fail "desktop-file-validate"
grep -q '^Exec=staircase --data-home$' "$root/usr/share/applications/staircase.desktop" || fail "Exec line"
grep -q '^License: Expat$' "$root/usr/share/doc/staircase/copyright" || fail "copyright"

# The server's unit: not enabled by the package (it has no maintainer
# scripts), the sandbox asked for, the table's folder, reload by SIGHUP, and
# systemd's own rating of the sandbox at 2.0 or below.
unit="$root/usr/lib/systemd/system/staircase-server.service"
dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -Eq 'postinst|prerm|postrm|preinst' &&
    fail "the package has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$package" | tar -t | tr '\n' ' ')"
for line in 'ExecStart=/usr/bin/staircase-server --data /var/lib/staircase' 'ExecReload=/bin/kill -HUP $MAINPID' \
    DynamicUser=yes ProtectSystem=strict ProtectHome=yes NoNewPrivileges=yes PrivateTmp=yes \
    'ReadOnlyPaths=-/var/lib/staircase'; do
    grep -qxF "$line" "$unit" || fail "the unit lacks $line"
done
systemd-analyze security --offline=true --threshold=20 "$unit" > "$scratch/security.log" 2>&1 ||
    fail "systemd-analyze security rates the unit above 2.0: $(tail -1 "$scratch/security.log")"
tail -1 "$scratch/security.log"
# systemd's check of the unit's keys and values, the program found where the
# package was unpacked; it says nothing about a sound unit.
mkdir -p "$scratch/unit"
sed "s|^ExecStart=/usr/bin/|ExecStart=$root/usr/bin/|" "$unit" > "$scratch/unit/staircase-server.service"
systemd-analyze verify --man=no "$scratch/unit/staircase-server.service" > "$scratch/verify.log" 2>&1 ||
    fail "systemd-analyze verify: $(cat "$scratch/verify.log")"
[[ ! -s "$scratch/verify.log" ]] || fail "systemd-analyze verify: $(cat "$scratch/verify.log")"

# Debian's package checker: no error, no warning, and none of its hardening
# tags (two of which are only informational) on the programs.
lintian --fail-on error,warning --display-info "$package" > "$scratch/lintian.log" 2> "$scratch/lintian.err" ||
    fail "lintian: $(cat "$scratch/lintian.err")"
cat "$scratch/lintian.log"
grep -q '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports errors or warnings"
grep -q ' hardening-' "$scratch/lintian.log" && fail "lintian finds programs built without hardening (the build needs -DSTAIRCASE_DEBIAN_FLAGS=ON, as scripts/test gives it)"
zcat "$root/usr/share/doc/staircase/changelog.gz" | head -1 | grep -q "^staircase ($version) " ||
    fail "changelog has no entry for $version"

if [[ $failures -gt 0 ]]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the package passed every check"
