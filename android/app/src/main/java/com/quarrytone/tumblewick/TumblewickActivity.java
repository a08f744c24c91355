package com.quarrytone.tumblewick;

import org.libsdl.app.SDLActivity;

/**
 * Tumblewick's activity: SDL's own, loading SDL's libraries and then the game's, libtumblewick.so,
 * whose SDL_main is the game's main.
 */
public class TumblewickActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // Each library after the ones it links; the last one holds SDL_main.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "tumblewick"};
    }
}
