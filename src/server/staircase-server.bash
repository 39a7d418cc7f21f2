# bash completion for staircase-server: its options, and folders after --data.
_staircase_server() {
    local cur prev words cword
    _init_completion || return
    case $prev in
        --data)
            _filedir -d
            return
            ;;
        --bind | --threads | --max-connections | --max-connections-per-address | --rate-limit | --cache-max-age | \
            --head-timeout | --idle-timeout | --help | -h | --version | -V)
            return
            ;;
    esac
    COMPREPLY=($(compgen -W '--data --bind --threads --max-connections --max-connections-per-address
        --rate-limit --cache-max-age --head-timeout --idle-timeout --quiet --help --version' -- "$cur"))
} &&
    complete -F _staircase_server staircase-server
