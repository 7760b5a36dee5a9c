# Themes, window placement and the language choice: the decisions, without windows.
# The settings portal is reached over D-Bus, so this part is a library of its own and the
# rest of the core (and the command-line tool) stays without D-Bus.
list(APPEND BRANCHWISE_APPEARANCE_SOURCES
    appearance/dbus_appearance_portal.cpp
    appearance/desktop_dark_mode.cpp
    appearance/language_choice.cpp
    appearance/theme_decision.cpp
    appearance/window_placement.cpp
)
