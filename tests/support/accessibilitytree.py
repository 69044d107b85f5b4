#!/usr/bin/python3
# An accessibility client, as a screen reader is: walks the tree that the
# application named on the command line shows on the accessibility bus and
# prints one line for each showing node: its depth, role, name, whether it
# takes the focus, and its text, tab-separated (a tab or a line break inside
# a name or text is written as a space). Debian's interpreter, for Debian's
# bindings of the bus.
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi


def flat(value):
    return (value or '').replace('\t', ' ').replace('\n', ' ')


def text_of(node):
    try:
        text = node.get_text_iface()
    except Exception:
        return None
    if text is None:
        return None
    return text.get_text(0, text.get_character_count())


def walk(node, depth, out):
    states = node.get_state_set()
    if not states.contains(Atspi.StateType.SHOWING):
        return
    focusable = states.contains(Atspi.StateType.FOCUSABLE)
    text = text_of(node)
    out.append('\t'.join([str(depth), node.get_role_name(), flat(node.get_name()), '1' if focusable else '0',
                          '-' if text is None else flat(text)]))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    name = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == name:
            out = []
            for j in range(application.get_child_count()):
                walk(application.get_child_at_index(j), 0, out)
            print('\n'.join(out))
            return 0
    print('no application named ' + name, file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main())
