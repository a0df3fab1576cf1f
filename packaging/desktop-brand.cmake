# Puts the brand's Name at the top of the translated desktop entry's
# [Desktop Entry] group:
#   cmake -DIN=TRANSLATED -DOUT=ENTRY -DNAME=BRAND -P desktop-brand.cmake
# msgfmt --desktop translates a keyword in every group, the action's Name
# among them, so the brand stays out of its template and comes in here.
file(READ "${IN}" entry)
set(group "[Desktop Entry]\n")
string(FIND "${entry}" "${group}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} has no [Desktop Entry] group")
endif()
string(REPLACE "${group}" "${group}Name=${NAME}\n" entry "${entry}")
file(WRITE "${OUT}" "${entry}")
