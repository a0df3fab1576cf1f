#!/usr/bin/env python3
"""Builds the digest for WebAssembly, once for all the build folders that ask.

    build_digest.py CACHE OUTPUT -- COMPILER ARGUMENTS...

The release, exact and sanitizer builds each compile the digest with the same
emscripten command, which gets none of their own flags: so the first to build
it keeps the result in CACHE, under a hash of the compiler's version, the
command and the contents of every file its preprocessor reads, and the others
copy it from there. An empty CACHE builds it in place, every time.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def dependencies(command):
    # The preprocessor's list of what the sources read; linker settings
    # (-sNAME=VALUE) would only draw a warning here.
    listing = subprocess.run(
        [a for a in command if not a.startswith('-s')] + ['-M'],
        check=True, capture_output=True, text=True).stdout
    words = listing.replace('\\\n', ' ').replace('\\ ', '\0').split()
    return [w.replace('\0', ' ') for w in words if not w.endswith(':')]


def key(command):
    digest = hashlib.sha256()
    version = subprocess.run([command[0], '--version'], check=True, capture_output=True).stdout
    digest.update(version)
    # Folders named on the command line differ between build folders; what
    # is read from them is hashed below, file by file.
    for argument in command[1:]:
        if not argument.startswith('-I'):
            digest.update(argument.encode() + b'\0')
    for path in dependencies(command):
        with open(path, 'rb') as file:
            digest.update(hashlib.sha256(file.read()).digest())
    return digest.hexdigest()


def build(command, output, folder):
    name = os.path.join(folder, os.path.basename(output))
    subprocess.run(command + ['-o', name], check=True)


def main():
    if len(sys.argv) < 5 or sys.argv[3] != '--':
        sys.exit('usage: build_digest.py CACHE OUTPUT -- COMPILER ARGUMENTS...')
    cache, output, command = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[4:]
    if not cache:
        build(command, output, os.path.dirname(output))
        return
    kept = os.path.join(cache, key(command))
    if not os.path.isdir(kept):
        os.makedirs(cache, exist_ok=True)
        # Built aside and renamed into place whole: a build folder building
        # at the same time never copies half a result.
        fresh = tempfile.mkdtemp(dir=cache, prefix='.building-')
        os.chmod(fresh, 0o755)
        try:
            build(command, output, fresh)
            os.rename(fresh, kept)
        except OSError:
            if not os.path.isdir(kept):
                raise
        finally:
            shutil.rmtree(fresh, ignore_errors=True)
    # Copied, not linked: the copies are new files, newer than their sources.
    for name in os.listdir(kept):
        shutil.copyfile(os.path.join(kept, name), os.path.join(os.path.dirname(output), name))


if __name__ == '__main__':
    main()
