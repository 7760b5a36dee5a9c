# bash completion for branchwise-cli: the command first, then documents (.bwn) where a
# command wants one and any file where it takes sources or an output.
_branchwise_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local commands="tree show import export search convert --help --version"

    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        return
    fi

    local command=${COMP_WORDS[1]}
    case "$command" in
        tree|search|convert|show|import|export)
            if [ "$COMP_CWORD" -eq 2 ]; then
                compopt -o filenames
                mapfile -t COMPREPLY < <(compgen -f -X '!*.bwn' -- "$cur"; compgen -d -- "$cur")
                return
            fi
            ;;
    esac

    case "$command" in
        show)
            [ "$COMP_CWORD" -eq 4 ] && mapfile -t COMPREPLY < <(compgen -W "--text" -- "$cur")
            ;;
        export)
            if [ "${COMP_WORDS[COMP_CWORD-1]}" = "--format" ]; then
                mapfile -t COMPREPLY < <(compgen -W "docx html rtf txt" -- "$cur")
            elif [[ "$cur" == -* ]]; then
                mapfile -t COMPREPLY < <(compgen -W "--format --entry" -- "$cur")
            else
                compopt -o filenames
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            fi
            ;;
        import|convert)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            ;;
    esac
}
complete -F _branchwise_cli branchwise-cli
