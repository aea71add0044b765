# Empties the test binaries' homes and makes one for each (cmake -DHOMES=folder -DNAMES=a,b,c -P).
file(REMOVE_RECURSE "${HOMES}")
string(REPLACE "," ";" names "${NAMES}")
foreach(name IN LISTS names)
  file(MAKE_DIRECTORY "${HOMES}/${name}/.config")
endforeach()
