# bash completion for staircase: the options its --help lists (bash-completion
# reads them from there), and file names otherwise.
complete -F _longopt staircase
