# A fresh copy of a fixture game for a test that plays it: nothing a
# previous run wrote is left in it, and the original stays as it is.
#   cmake -DFROM=... -DTO=... -P copy_game.cmake
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
