#!/usr/bin/env bash
# Checks that the folders of src/ depend on each other one way only: every '#include "<folder>/..."' of a
# file in src/<other>/ is an edge between the two folders, and the edges must form no circle of any length.
# The subsystem folders must not include each other either. Prints every edge and the folders from the lowest
# up; exits 1 and names the circle or the crossing when there is one. Also checks that only src/app names the
# application object and that no window (Tfrm*) holds SQL.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"
cd "$src"

edges=$(grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z0-9_]+/' --include='*.h' --include='*.cpp' . |
    sed -nE 's|^\./([A-Za-z0-9_]+)/[^:]*:[[:space:]]*#[[:space:]]*include[[:space:]]+"([A-Za-z0-9_]+)/|\2 \1|p' |
    awk '$1 != $2' | sort -u)

echo "Edges (used <- user):"
echo "$edges" | awk 'NF { print "  " $1 " <- " $2 }'
# tsort puts every folder after the folders it includes, and reports a loop when no such order exists.
loop=$(mktemp)
trap 'rm -f "$loop"' EXIT
order=$(echo "$edges" | tsort 2>"$loop") || true
if [ -s "$loop" ]; then
    echo "Circle between folders:" >&2
    sed -e 's/^tsort: -: //' -e 's/^tsort: /  /' "$loop" >&2
    exit 1
fi
echo "Order, lowest first:" $order

# The subsystems sit side by side: what two of them need lives in a folder below them. The one crossing kept
# on purpose: the smart test window is the test window with another recorder, and its settings choose books
# and chapters as the test settings do, so smart testing builds on testing (and never the other way round).
subsystems=" library testing smart teaching stats "
accepted=" smart:testing "
crossing=$(echo "$edges" | awk -v s="$subsystems" -v a="$accepted" \
    'NF && index(s, " " $1 " ") && index(s, " " $2 " ") && !index(a, " " $2 ":" $1 " ") { print "  " $2 " includes " $1 }')
if [ -n "$crossing" ]; then
    echo "Subsystems that include each other:" >&2
    echo "$crossing" >&2
    exit 1
fi
echo "No circle, and no subsystem includes another (beyond the accepted:${accepted% })."

# Only the application object knows every window; the windows below it receive what they use.
app_users=$(grep -rlE '\bTMemorinApp\b' --include='*.h' --include='*.cpp' . | grep -vE '^\./(app/|main\.cpp$)' || true)
if [ -n "$app_users" ]; then
    echo "Files outside src/app that name the application object:" >&2
    echo "$app_users" | sed 's/^/  /' >&2
    exit 1
fi
# Windows hold no SQL: their statements live in the data layer and the records classes.
sql_windows=$(grep -lE 'QSqlQuery|\b(SELECT|INSERT INTO|DELETE FROM|CREATE TABLE|DROP TABLE)\b|\bUPDATE [A-Za-z_]+ SET\b' \
    $(find . -name 'Tfrm*.cpp' -o -name 'Tfrm*.h') || true)
if [ -n "$sql_windows" ]; then
    echo "Windows with SQL in them:" >&2
    echo "$sql_windows" | sed 's/^/  /' >&2
    exit 1
fi
echo "No window outside src/app names the application object, and no window holds SQL."
