#!/usr/bin/env python3
"""Holds every #include of our libraries against what each library links.

Usage: cmake/check-layers.py BUILD_DIR/layers.json   (written by cmake/TwLayers.cmake)

Each library links, itself, every library whose headers its sources include (not through
another library's links), PUBLIC when its own headers include it (headers of an INTERNAL subfolder
do not count) and PRIVATE otherwise; it links nothing it does not include, and no whole engine
layer (tw_platform) in place of the areas it uses. Third-party libraries count as libraries: a
Bullet, SDL or epoxy include needs its tw:: link. Includes only a phone build compiles (inside
#if defined(__ANDROID__)) are left out. Prints one line per fault and exits with 1 when there is
any.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
GENEX_LINK_ONLY = re.compile(r'^\$<LINK_ONLY:([^<>]+)>$')
WORD = re.compile(r'[A-Za-z0-9_:.+-]+')

# Third-party headers by their include path, and the target that provides them.
THIRD_PARTY = [
    (re.compile(r'^SDL_mixer\.h$'), 'tw::sdl2_mixer'),
    (re.compile(r'^SDL_ttf\.h$'), 'tw::sdl2_ttf'),
    (re.compile(r'^SDL_image\.h$'), 'tw::sdl2_image'),
    (re.compile(r'^SDL(_[A-Za-z0-9_]+)?\.h$'), 'tw::sdl2'),
    (re.compile(r'^(epoxy/|GLES3/)'), 'tw::gl'),
    (re.compile(r'^(bt[A-Za-z]+\.h$|BulletCollision/|BulletDynamics/|LinearMath/)'), 'tw::bullet'),
    (re.compile(r'^glm/'), 'tw::glm'),
    (re.compile(r'^nlohmann/'), 'tw::json'),
    (re.compile(r'^jni\.h$'), 'tw::jni'),
]
SOURCE_SUFFIXES = ('.cpp', '.cc', '.c')
HEADER_SUFFIXES = ('.h', '.hpp')


def third_party(path):
    for pattern, target in THIRD_PARTY:
        if pattern.search(path):
            return target
    return None


def split_links(entries, targets):
    """(names, link_only): the targets named in a link list, and those marked $<LINK_ONLY:...>."""
    names, link_only = [], set()
    for entry in entries:
        match = GENEX_LINK_ONLY.match(entry)
        if match:
            names.append(match.group(1))
            link_only.add(match.group(1))
        elif entry.startswith('$<'):
            names.extend(w for w in WORD.findall(entry) if w in targets)
        else:
            names.append(entry)
    return names, link_only


class Layers:
    def __init__(self, data):
        self.root = data['source_root']
        self.targets = data['targets']
        self.layers = [name for name in data['layers'] if name in self.targets]
        self.sources = {name: self._sources(name) for name in self.layers}

    def folder(self, name):
        return self.targets[name]['folder']

    def _sources(self, name):
        target = self.targets[name]
        out = []
        for source in target['sources']:
            if source.startswith('$<'):
                continue
            path = source if os.path.isabs(source) else os.path.join(target['source_dir'], source)
            out.append(os.path.relpath(os.path.normpath(path), self.root))
        return out

    def owns_stem(self, name, stem):
        only = self.targets[name]['only']
        return not only or stem in only

    def owners(self, path):
        """The libraries a project header belongs to (by folder; narrowed by ONLY and by which
        library builds its source file)."""
        stem = os.path.splitext(os.path.basename(path))[0]
        candidates = [n for n in self.layers
                      if path.startswith(self.folder(n) + '/') and self.owns_stem(n, stem)]
        if not candidates:
            return []
        deepest = max(len(self.folder(n)) for n in candidates)
        candidates = [n for n in candidates if len(self.folder(n)) == deepest]
        base = os.path.splitext(path)[0]
        built_by = [n for n in candidates
                    if any(os.path.splitext(s)[0] == base for s in self.sources[n])]
        if not built_by and any(os.path.exists(os.path.join(self.root, base + suffix))
                                for suffix in SOURCE_SUFFIXES):
            return []  # its source is built in another configuration only (the phone's)
        return built_by or candidates

    def files(self, name):
        """(path, is_public_header) for every file of the library, relative to the source root."""
        folder = self.folder(name)
        internal = [folder + '/' + sub + '/' for sub in self.targets[name]['internal']]
        out = [(s, False) for s in self.sources[name] if s.endswith(SOURCE_SUFFIXES)]
        for directory, _, names in os.walk(os.path.join(self.root, folder)):
            for file_name in sorted(names):
                if not file_name.endswith(HEADER_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, file_name), self.root)
                if name not in self.owners(path):
                    continue
                out.append((path, not any(path.startswith(i) for i in internal)))
        return sorted(out)

    def direct_links(self, name):
        """(public, private): the library's own links, as named."""
        target = self.targets[name]
        link, _ = split_links(target['link'], self.targets)
        interface, link_only = split_links(target['interface'], self.targets)
        public = [n for n in interface if n not in link_only and n in link]
        if target['type'] == 'INTERFACE_LIBRARY':
            public = [n for n in interface if n not in link_only]
        private = [n for n in link if n not in public]
        return public, private


ANDROID_TEST = re.compile(r'^\s*#\s*(if|ifdef|ifndef)\b(.*)$')


def read_includes(root, path):
    """The includes of a file, leaving out those only a phone build compiles (inside
    #if defined(__ANDROID__), or the #else of its negation)."""
    out = []
    stack = []  # per open #if: [android_only_now, android_only_in_else]
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as handle:
        for line in handle:
            directive = line.strip()
            opening = ANDROID_TEST.match(directive)
            if opening:
                kind, condition = opening.groups()
                condition = condition.split('//')[0]
                android = '__ANDROID__' in condition and '||' not in condition
                negated = kind == 'ifndef' or '!' in condition
                stack.append([android and not negated, android and negated])
                continue
            if re.match(r'^#\s*elif\b', directive) and stack:
                stack[-1] = [False, False]
            elif re.match(r'^#\s*else\b', directive) and stack:
                stack[-1] = [stack[-1][1], False]
            elif re.match(r'^#\s*endif\b', directive) and stack:
                stack.pop()
            elif not any(frame[0] for frame in stack):
                match = INCLUDE.match(line)
                if match:
                    out.append(match.groups())
    return out


def check(layers):
    faults = []
    for name in layers.layers:
        public, private = layers.direct_links(name)
        interface_only = set(split_links(layers.targets[name]['interface'], layers.targets)[0])
        for dep in public + private:
            if is_aggregate(layers, dep):
                faults.append(f'{name}: links {dep}, a whole layer: link the libraries of it '
                              f'that its sources include')
        by_headers, by_sources = {}, {}
        for path, is_public in layers.files(name):
            for bracket, included in read_includes(layers.root, path):
                if bracket == '"':
                    owners = layers.owners(included)
                    if not owners:
                        if os.path.exists(os.path.join(layers.root, included)):
                            faults.append(f'{path}: includes {included}, '
                                          f'which is no library\'s header')
                        continue  # otherwise a generated or system header in quotes
                else:
                    dep = third_party(included)
                    if dep is None:
                        continue
                    owners = [dep]
                if name in owners:
                    continue
                linked = [o for o in owners if o in public or o in private]
                if not linked and any(o in interface_only for o in owners):
                    continue  # a library it hands to its users' link (tw_core's content folders)
                dep = (linked or owners)[0]
                (by_headers if is_public else by_sources).setdefault(dep, (path, included))
        for dep, (path, included) in by_headers.items():
            if dep in public:
                continue
            if dep in private:
                faults.append(f'{path}: a header of {name} includes {included}, '
                              f'which {name} links PRIVATE: make {dep} PUBLIC')
            else:
                faults.append(f'{path}: includes {included} ({dep}), which {name} does not link')
        for dep, (path, included) in by_sources.items():
            if dep in by_headers or dep in private:
                continue
            if dep in public:
                faults.append(f'{name}: links {dep} PUBLIC but only its sources include it '
                              f'({path}): make it PRIVATE')
            else:
                faults.append(f'{path}: includes {included} ({dep}), which {name} does not link')
        for dep in public + private:
            if is_checked_dependency(layers, dep) and dep not in by_headers \
                    and dep not in by_sources:
                faults.append(f'{name}: links {dep} but includes none of its headers')
    return faults


def third_party_target(name):
    return name if name.startswith('tw::') else None


def is_aggregate(layers, name):
    """An INTERFACE library of ours that only gathers other libraries (tw_platform)."""
    target = layers.targets.get(name)
    if target is None or target['type'] != 'INTERFACE_LIBRARY' or target['folder']:
        return False
    interface, _ = split_links(target['interface'], layers.targets)
    return any(dep in layers.layers for dep in interface)


def is_checked_dependency(layers, name):
    return name in layers.layers or third_party_target(name) is not None


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(argv[1], encoding='utf-8') as handle:
        layers = Layers(json.load(handle))
    faults = check(layers)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} fault(s) in the layers', file=sys.stderr)
        return 1
    print(f'{len(layers.layers)} libraries link what they include')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
