#!/usr/bin/env python3
"""The layer checker on a small tree of three libraries (core <- level <- game), each case one
fault written into it."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), '..', '..', 'cmake', 'check-layers.py')

# A sound tree: level includes core in its header and glm in its source; game includes level.
FILES = {
    'core/Math.h': '#pragma once\n#include <glm/vec3.hpp>\n',
    'core/Math.cpp': '#include "core/Math.h"\n',
    'level/Maze.h': '#pragma once\n#include "core/Math.h"\n',
    'level/Maze.cpp': '#include "level/Maze.h"\n#include <glm/geometric.hpp>\n#include <vector>\n',
    'game/Manager.h': '#pragma once\n',
    'game/Manager.cpp': '#include "game/Manager.h"\n#include "level/Maze.h"\n',
}


def target(folder, sources, public=(), private=()):
    return {'type': 'STATIC_LIBRARY', 'folder': folder, 'only': [], 'internal': [],
            'source_dir': '', 'sources': sources, 'link': list(public) + list(private),
            'interface': list(public) + [f'$<LINK_ONLY:{p}>' for p in private]}


def layer_map(root):
    return {'source_root': root, 'layers': ['core', 'level', 'game'], 'targets': {
        'core': target('core', [f'{root}/core/Math.cpp'], public=['tw::glm']),
        'level': target('level', [f'{root}/level/Maze.cpp'], public=['core'], private=['tw::glm']),
        'game': target('game', [f'{root}/game/Manager.cpp'], private=['level']),
        'engine': {'type': 'INTERFACE_LIBRARY', 'folder': '', 'only': [], 'internal': [],
                   'source_dir': '', 'sources': [], 'link': [], 'interface': ['core']},
        'tw::glm': {'type': 'INTERFACE_LIBRARY', 'folder': '', 'only': [], 'internal': [],
                    'source_dir': '', 'sources': [], 'link': [], 'interface': []},
    }}


def run(files, change_map=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as handle:
                handle.write(text)
        data = layer_map(root)
        if change_map:
            change_map(data['targets'])
        with open(os.path.join(root, 'layers.json'), 'w') as handle:
            json.dump(data, handle)
        done = subprocess.run([sys.executable, CHECKER, os.path.join(root, 'layers.json')],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


def with_file(path, text):
    return {**FILES, path: text}


def set_links(name, public=(), private=()):
    def change(targets):
        targets[name].update(target(targets[name]['folder'], targets[name]['sources'],
                                    public, private))
    return change


class CheckLayersTest(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        code, out = run(FILES)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_named(self):
        cases = [
            ('an include of a layer above',
             with_file('level/Maze.cpp', FILES['level/Maze.cpp'] + '#include "game/Manager.h"\n'),
             None, 'level/Maze.cpp: includes game/Manager.h (game), which level does not link'),
            ('a layer reached only through another library',
             with_file('game/Manager.cpp', FILES['game/Manager.cpp'] + '#include "core/Math.h"\n'),
             None, 'game/Manager.cpp: includes core/Math.h (core), which game does not link'),
            ('a third-party header without its link',
             with_file('game/Manager.cpp', FILES['game/Manager.cpp'] + '#include <SDL.h>\n'),
             None, 'includes SDL.h (tw::sdl2), which game does not link'),
            ('a header using a PRIVATE link',
             with_file('level/Maze.h', FILES['level/Maze.h'] + '#include <glm/vec2.hpp>\n'),
             None, 'a header of level includes glm/vec2.hpp, which level links PRIVATE'),
            ('a PUBLIC link only the sources use', FILES,
             set_links('game', public=['level']), 'game: links level PUBLIC but only its sources'),
            ('a link nothing includes', FILES,
             set_links('game', private=['level', 'core']),
             'game: links core but includes none of its headers'),
            ('a whole layer linked', FILES,
             set_links('game', private=['level', 'engine']), 'game: links engine, a whole layer'),
            ('a header of no library', {**FILES, 'tests/Helper.h': '#pragma once\n',
                                        'game/Manager.h': '#include "tests/Helper.h"\n'},
             None, "game/Manager.h: includes tests/Helper.h, which is no library's header"),
        ]
        for label, files, change, fault in cases:
            with self.subTest(label):
                code, out = run(files, change)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)

    def test_what_only_a_phone_build_compiles_is_left_out(self):
        # A phone-only include may name what the desktop build does not link; the #else branch of
        # a negated test and an include outside the block are still held to the links.
        phone_only = ('#include "game/Manager.h"\n#if defined(__ANDROID__)\n#include <jni.h>\n'
                      '#endif\n#if !defined(__ANDROID__)\n#else\n#include <SDL_system.h>\n#endif\n')
        code, out = run(with_file('game/Manager.cpp', FILES['game/Manager.cpp'] + phone_only))
        self.assertEqual(code, 0, out)
        desktop = '#ifndef __ANDROID__\n#include <SDL.h>\n#endif\n'
        code, out = run(with_file('game/Manager.cpp', FILES['game/Manager.cpp'] + desktop))
        self.assertEqual(code, 1, out)
        self.assertIn('SDL.h (tw::sdl2)', out)


if __name__ == '__main__':
    unittest.main()
