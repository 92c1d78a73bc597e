# A prepared installation on drive C: for the end-to-end scripts: the menu, the launcher and the
# interpreter copied in under their DOS names, C:\MENU.BAT as the installer writes it, and
# MENU.CFG and MENU.MNU with no passwords and one selection A.
# Usage: prepare_installation <bin folder> <drive C: folder> <menu title> <selection title>
#                             <selection folder, DOS form> <selection program line>
prepare_installation() {
    local bin=$1 drive_c=$2
    local home="$drive_c/BRINDLE"
    mkdir -p "$home"
    cp "$bin/menu" "$home/MENU.EXE"
    cp "$bin/zk_start" "$home/ZK_START.COM"
    cp "$bin/command_com" "$drive_c/COMMAND.COM"
    printf 'echo off\r\n:Top\r\nC:\r\nCD\\BRINDLE\r\nZK_START.COM\r\ncd\\\r\n' >"$drive_c/MENU.BAT"
    python3 - "$home" "$3" "$4" "$5" "$6" <<'PYTHON'
import struct, sys
home, title, selection, folder, program = sys.argv[1:]
def text(value, width):
    return value.encode("ascii").ljust(width, b" ")
config = (text("Brindlemoore", 15) + text("1.00", 5) + text("", 33) + text("01-01-1992", 10)
          + text("", 45) + struct.pack("<4h", 1, 15, 14, 7) + text("echo exit batch ran", 25)
          + text("N", 1) + text(title, 40) + text("Choose one", 30)
          + text("\\BRINDLE", 25) + text("C", 1))
assert len(config) == 238
open(home + "/MENU.CFG", "wb").write(config)
records = b""
for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
    if letter == "A":
        records += (text("A", 1) + text(selection, 25) + text("C", 1) + text(folder, 40)
                    + text(program, 25) + text("", 15))
    else:
        records += text(letter, 1) + text("", 106)
open(home + "/MENU.MNU", "wb").write(records)
PYTHON
}
