# Sources of the game's interface.
set(FRY_UI_SOURCES
)
