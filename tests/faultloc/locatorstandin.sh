#!/bin/sh
# Stands in for the outside fault locator in the fault-location tests. Its
# one argument is the record's configuration file; the result file it writes
# (or not) beside it depends on QUILL_LOCATOR_MODE:
#   bom        a byte-order mark and junk before the declaration, distance 12.345 km
#   value      the distance QUILL_LOCATOR_VALUE
#   grandchild the distance only below another element
#   malformed  an element left open
#   noxml      no declaration at all
#   none       no file
#   slow       nothing, after a long wait
fpt="${1%.*}.FPT"
case "$QUILL_LOCATOR_MODE" in
bom)
    printf '\357\273\277junk\r\n<?xml version="1.0" encoding="UTF-8"?><R><Location_distance value="12.345" unit="km"/></R>' >"$fpt" ;;
value)
    printf '<?xml version="1.0"?><R><Line_name value="L1"/><Location_distance value="%s" unit="km"/></R>' "$QUILL_LOCATOR_VALUE" >"$fpt" ;;
grandchild)
    printf '<?xml version="1.0"?><R><Result><Location_distance value="7.5" unit="km"/></Result></R>' >"$fpt" ;;
malformed)
    printf '<?xml version="1.0"?><R><Location_distance value="7.5" unit="km"></R>' >"$fpt" ;;
noxml)
    printf '<R><Location_distance value="7.5" unit="km"/></R>' >"$fpt" ;;
slow)
    exec sleep 120 ;;
esac
exit 0
