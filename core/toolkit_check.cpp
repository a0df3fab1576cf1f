// Compiled with the core's own include path: if a window toolkit's headers
// ever become reachable from the simulation, the build stops here.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<qglobal.h>) || __has_include(<QtCore>)
#error "the simulation core must not see Qt headers"
#endif
