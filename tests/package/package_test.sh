#!/usr/bin/env bash
# The Debian packages as a user gets them: made by CPack from a finished
# build, one per program, each unpacked into a scratch root of its own and
# checked there: every file it should hold and no other, its dependencies
# (the window's Qt, and nothing graphical for the tool and the server), the
# programs' versions, the manual pages (man and groff without a warning),
# the completion as bash-completion and zsh load it, the AppStream and
# desktop entry validators, the server's systemd units (their sandbox as
# systemd-analyze rates it) and maintainer scripts, and lintian, Debian's
# own check of a package, with no error and no warning on any of them.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION APPSTREAM_ID window|no-window
set -euo pipefail

build_dir=$1
source_dir=$2
version=$3
appstream_id=$4
with_window=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
names=(staircase-cli staircase-server)
[[ $with_window == window ]] && names=(staircase "${names[@]}")
made=$(cd "$scratch/out" && ls -- *.deb | LC_ALL=C sort)
wanted=$(for name in "${names[@]}"; do echo "${name}_${version}_$(dpkg --print-architecture).deb"; done | LC_ALL=C sort)
[[ "$made" == "$wanted" ]] || { echo "FAILED: CPack made $made, not $wanted"; exit 1; }

# Each package unpacked alone, and all of them together as installed.
declare -A package root
all="$scratch/all"
for name in "${names[@]}"; do
    package[$name]="$scratch/out/${name}_${version}_$(dpkg --print-architecture).deb"
    root[$name]="$scratch/root-$name"
    echo "package: $name, $(stat -c %s "${package[$name]}") bytes"
    dpkg-deb --field "${package[$name]}" Package Version Depends Recommends Suggests Breaks Replaces Installed-Size
    dpkg-deb -x "${package[$name]}" "${root[$name]}"
    dpkg-deb -x "${package[$name]}" "$all"
done

# What each holds, exactly: its program with its manual page and completion,
# its copyright and changelog, and what belongs to that program alone.
expected_staircase="./usr/bin/staircase
./usr/share/applications/staircase.desktop
./usr/share/bash-completion/completions/staircase
./usr/share/doc/staircase/changelog.gz
./usr/share/doc/staircase/copyright
./usr/share/icons/hicolor/48x48/apps/staircase.png
./usr/share/icons/hicolor/scalable/apps/staircase.svg
./usr/share/man/man6/staircase.6.gz
./usr/share/metainfo/$appstream_id.metainfo.xml"
expected_staircase_cli="./usr/bin/staircase-cli
./usr/share/bash-completion/completions/staircase-cli
./usr/share/doc/staircase-cli/changelog.gz
./usr/share/doc/staircase-cli/copyright
./usr/share/man/man6/staircase-cli.6.gz
./usr/share/zsh/vendor-completions/_staircase-cli"
expected_staircase_server="./usr/bin/staircase-server
./usr/lib/systemd/system/staircase-server.service
./usr/lib/systemd/system/staircase-server@.service
./usr/libexec/staircase-server/table-check
./usr/share/bash-completion/completions/staircase-server
./usr/share/doc/staircase-server/README.Debian
./usr/share/doc/staircase-server/changelog.gz
./usr/share/doc/staircase-server/copyright
./usr/share/doc/staircase-server/examples/staircase-nginx.conf
./usr/share/man/man6/staircase-server.6.gz
./usr/share/zsh/vendor-completions/_staircase-server"
for name in "${names[@]}"; do
    expected_name="expected_${name//-/_}"
    held=$(cd "${root[$name]}" && find . -type f | LC_ALL=C sort)
    [[ "$held" == "$(LC_ALL=C sort <<< "${!expected_name}")" ]] ||
        fail "$name's files: $(diff <(echo "$held") <(LC_ALL=C sort <<< "${!expected_name}"))"
    [[ -z $(cd "${root[$name]}" && find . ! -type f ! -type d) ]] || fail "$name holds other things than files"
    grep -q '^License: Expat$' "${root[$name]}/usr/share/doc/$name/copyright" || fail "$name's copyright"
    zcat "${root[$name]}/usr/share/doc/$name/changelog.gz" | head -1 | grep -q "^staircase ($version) " ||
        fail "$name's changelog has no entry for $version"
done

# Dependencies, as dpkg-shlibdeps found them: each program's libraries and
# nothing else. The tool and the server need no Qt and no graphics library,
# neither among their libraries nor in their packages' fields.
field() { dpkg-deb --field "${package[$1]}" "$2"; }
has_library() { [[ "$1" == *"$2 "* || "$1" == *"$2," || "$1" == "$2" || "$1" == *" $2" ]]; }
for name in staircase-cli staircase-server; do
    depends=$(field "$name" Depends)
    for library in libc6 libstdc++6; do
        has_library "$depends" "$library" || fail "$name's Depends lacks $library: $depends"
    done
    for relation in Depends Pre-Depends Recommends; do
        [[ $(field "$name" "$relation") != *qt* && $(field "$name" "$relation") != *libx* &&
            $(field "$name" "$relation") != *libgl* ]] || fail "$name's $relation holds a graphical library: $(field "$name" "$relation")"
    done
    program="${root[$name]}/usr/bin/$name"
    needed=$(objdump -p "$program" | sed -n 's/^ *NEEDED *//p' | tr '\n' ' ')
    [[ $needed != *Qt* && $needed != *libGL* && $needed != *libX* ]] || fail "$name links graphical libraries: $needed"
    [[ $(field "$name" Breaks) == "staircase (<< 1.1)" && $(field "$name" Replaces) == "staircase (<< 1.1)" ]] ||
        fail "$name does not take over its files from the one package of old: Breaks $(field "$name" Breaks), Replaces $(field "$name" Replaces)"
done
[[ $(field staircase-server Recommends) == staircase-cli ]] || fail "staircase-server recommends $(field staircase-server Recommends)"
if [[ $with_window == window ]]; then
    depends=$(field staircase Depends)
    for library in libc6 libstdc++6 libqt6widgets6 libqt6core6; do
        has_library "$depends" "$library" || fail "staircase's Depends lacks $library: $depends"
    done
    [[ $depends != *staircase* ]] || fail "the window depends on another staircase package: $depends"
fi

# The programs answer from the unpacked tree (the window without a display).
[[ $("$all/usr/bin/staircase-cli" --version) == "staircase-cli $version" ]] || fail "staircase-cli --version"
[[ $("$all/usr/bin/staircase-server" --version) == "staircase-server $version" ]] || fail "staircase-server --version"
"$all/usr/bin/staircase-cli" index 44989 | grep -qx 44989 || fail "staircase-cli index 44989"
pages=(staircase-cli staircase-server)
if [[ $with_window == window ]]; then
    [[ $("$all/usr/bin/staircase" --version) == "staircase $version" ]] || fail "staircase --version"
    pages+=(staircase)
fi

# The manual pages read without a warning (UTF-8 output, as man makes it:
# groff's default PostScript device has no Cyrillic glyphs).
for page in "${pages[@]}"; do
    file="$all/usr/share/man/man6/$page.6.gz"
    shown=$(MANWIDTH=80 man -l "$file" 2> "$scratch/man.err") || fail "man -l $page"
    [[ ! -s "$scratch/man.err" ]] || fail "man -l $page: $(cat "$scratch/man.err")"
    [[ "$shown" == *NAME*"$page"*SYNOPSIS* ]] || fail "man $page has no NAME or SYNOPSIS"
    zcat "$file" | groff -Tutf8 -man -ww -z 2> "$scratch/groff.err" || fail "groff $page"
    [[ ! -s "$scratch/groff.err" ]] || fail "groff $page: $(cat "$scratch/groff.err")"
done
if [[ $with_window == window ]]; then
    zcat "$all/usr/share/man/man6/staircase.6.gz" | grep -q 'Ctrl+Z' || fail "staircase(6) lists no keys"
fi
# The server's page: every option of its --help, and the routes.
server_options=$("$all/usr/bin/staircase-server" --help |
    sed -n 's/^  \(-[A-Za-z], \)\{0,1\}\(--[a-z-]*\).*/\2/p' | LC_ALL=C sort -u)
server_page=$(MANWIDTH=200 man -l "$all/usr/share/man/man6/staircase-server.6.gz" 2> /dev/null)
for option in $server_options /api/analyse /api/health SIGHUP; do
    [[ "$server_page" == *"$option"* ]] || fail "staircase-server(6) lacks $option"
done

# Completion, found where bash-completion looks for it.
bash "$source_dir/tests/cli/completion_check.sh" --root "${root[staircase-cli]}" || fail "bash completion of staircase-cli"
if [[ $with_window == window ]]; then
    bash -c 'source /usr/share/bash-completion/bash_completion
             XDG_DATA_DIRS="$1/usr/share" __load_completion staircase && complete -p staircase' _ "${root[staircase]}" \
        > /dev/null || fail "bash completion of staircase"
fi
# The server's: every option its --help lists and no other, folders after --data.
server_completion() {
    bash -c 'source /usr/share/bash-completion/bash_completion
             XDG_DATA_DIRS="$1/usr/share" __load_completion staircase-server || exit 1
             shift
             COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
             COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _staircase_server staircase-server "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
             printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' _ "${root[staircase-server]}" "$@"
}
[[ $(server_completion staircase-server --) == "$server_options" ]] ||
    fail "bash completion of staircase-server: $(server_completion staircase-server --) against --help's $server_options"
mkdir -p "$scratch/folders/tables" && touch "$scratch/folders/table.dat"
[[ $(server_completion staircase-server --data "$scratch/folders/") == "$scratch/folders/tables" ]] ||
    fail "bash completion of staircase-server --data: $(server_completion staircase-server --data "$scratch/folders/")"
if command -v zsh > /dev/null; then
    for command in staircase-cli staircase-server; do
        zsh -n "$all/usr/share/zsh/vendor-completions/_$command" || fail "zsh completion syntax of $command"
        # compinit finds it on $fpath and binds it to the command.
        [[ $(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -D; print -r -- ${_comps[$2]}' \
            _ "$all/usr/share/zsh/vendor-completions" "$command") == "_$command" ]] || fail "zsh finds no completion of $command"
    done
    [[ $(grep -o -- "--[a-z][a-z-]*[[}]" "$all/usr/share/zsh/vendor-completions/_staircase-server" | tr -d '[}' |
        LC_ALL=C sort -u) == "$server_options" ]] || fail "zsh completion of staircase-server: not the options of --help"
fi

# The validators of software centres and desktop menus.
if [[ $with_window == window ]]; then
    appstreamcli validate --no-net "$all/usr/share/metainfo/$appstream_id.metainfo.xml" || fail "appstreamcli validate"
    desktop-file-validate "$all/usr/share/applications/staircase.desktop" || fail "desktop-file-validate"
    grep -q '^Exec=staircase --data-home$' "$all/usr/share/applications/staircase.desktop" || fail "Exec line"
fi

# The server's units: the table's folder, the check before the server, the
# port of the template's instance, reload by SIGHUP, the sandbox asked for,
# and systemd's own rating of the sandbox at 2.0 or below.
units="$all/usr/lib/systemd/system"
for unit in staircase-server.service staircase-server@.service; do
    bind=""
    [[ $unit == *@* ]] && bind=" --bind 127.0.0.1:%i --max-connections-per-address 0 --rate-limit 0"
    for line in "ExecStart=/usr/bin/staircase-server --data /var/lib/staircase$bind" \
        'ExecStartPre=/usr/libexec/staircase-server/table-check /var/lib/staircase' \
        'ExecReload=/bin/kill -HUP $MAINPID' 'RestartPreventExitStatus=1 2' \
        DynamicUser=yes ProtectSystem=strict ProtectHome=yes NoNewPrivileges=yes PrivateTmp=yes \
        'ReadOnlyPaths=-/var/lib/staircase' 'WantedBy=multi-user.target'; do
        grep -qxF "$line" "$units/$unit" || fail "$unit lacks $line"
    done
    # systemd's check of the unit's keys and values, with the programs found
    # where the package was unpacked (the template as one of its instances);
    # it says nothing about a sound unit.
    instance=${unit/@/@8081}
    mkdir -p "$scratch/units"
    sed -e "s|^ExecStart=/usr/bin/|ExecStart=$all/usr/bin/|" \
        -e "s|^ExecStartPre=/usr/libexec/|ExecStartPre=$all/usr/libexec/|" "$units/$unit" > "$scratch/units/$unit"
    [[ $instance == "$unit" ]] || cp "$scratch/units/$unit" "$scratch/units/$instance"
    systemd-analyze verify --man=no "$scratch/units/$instance" > "$scratch/verify.log" 2>&1 ||
        fail "systemd-analyze verify $instance: $(cat "$scratch/verify.log")"
    [[ ! -s "$scratch/verify.log" ]] || fail "systemd-analyze verify $instance: $(cat "$scratch/verify.log")"
    systemd-analyze security --offline=true --threshold=20 "$scratch/units/$instance" > "$scratch/security.log" 2>&1 ||
        fail "systemd-analyze security rates $instance above 2.0: $(tail -1 "$scratch/security.log")"
    echo "$instance: $(tail -1 "$scratch/security.log")"
done
[[ -x "$all/usr/libexec/staircase-server/table-check" ]] || fail "the table check cannot be run"

# Maintainer scripts: the server's alone, those of packaging/ (whose work
# tests/package/service_scripts_test.sh checks), runnable by dpkg.
for name in "${names[@]}"; do
    scripts=$(dpkg-deb --ctrl-tarfile "${package[$name]}" | tar -tv | grep -E ' \./(preinst|postinst|prerm|postrm)$' || true)
    if [[ $name == staircase-server ]]; then
        for script in postinst prerm postrm; do
            dpkg-deb --ctrl-tarfile "${package[$name]}" | tar -xO "./$script" |
                cmp -s - "$source_dir/packaging/staircase-server.$script" || fail "$name's $script is not packaging's"
            grep -q "^-rwxr-xr-x .* \./$script$" <<< "$scripts" || fail "$name's $script is not 0755: $scripts"
        done
    else
        [[ -z "$scripts" ]] || fail "$name has maintainer scripts: $scripts"
    fi
done

# Debian's package checker on each: no error, no warning, and none of its
# hardening tags (two of which are only informational) on the programs.
for name in "${names[@]}"; do
    lintian --fail-on error,warning --display-info "${package[$name]}" > "$scratch/lintian.log" 2> "$scratch/lintian.err" ||
        fail "lintian $name: $(cat "$scratch/lintian.err")"
    sed "s/^/lintian $name: /" "$scratch/lintian.log"
    grep -q '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports errors or warnings on $name"
    grep -q ' hardening-' "$scratch/lintian.log" &&
        fail "lintian finds $name's program built without hardening (the build needs -DSTAIRCASE_DEBIAN_FLAGS=ON, as scripts/test gives it)"
done

if [[ $failures -gt 0 ]]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the packages passed every check"
