#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private WebDAV server for the tests: Debian's Apache with mod_dav, on a
free port of 127.0.0.1, with basic authentication, in a scratch folder.

  dav_server.py start FOLDER [--port P]
                               starts it (on port P when given: a server
                               started again where it was); prints one JSON line:
                               {"port": P, "pid": N, "url": "http://127.0.0.1:P/dav/4B/",
                                "user": "teacher", "password": "...", "root": ".../dav"}
  dav_server.py stop FOLDER    stops the one started there, by its PID
  dav_server.py start FOLDER --port P
                               starts it again on the port it had, with the
                               same password and files (a server back after
                               a break)

A server started again in the same folder keeps its files and password.

The class folder /dav/4B/ is made empty; /dav/ holds any other, and
/dav/readonly/ may be read but not written. /nolocks/ is /dav/ again on a
server that grants no WebDAV locks (LOCK answers 405). /login/
answers every request with a redirect to a sign-in page, as a school's
single sign-on does, and /plain/ serves files without WebDAV. The server
sends the CORS headers a page on another port needs (the page's own
origin is given with --origin). Nothing is left running: stop, or the
test's own cleanup, ends it by its PID.
"""
import argparse
import json
import os
import pathlib
import secrets
import signal
import socket
import subprocess
import sys
import time

MODULES = ["mpm_event", "authz_core", "authz_user", "authn_core", "authn_file", "auth_basic",
           "mime", "dav", "dav_fs", "alias", "headers", "rewrite"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def config(folder, port, origin):
    root = folder / "dav"
    lines = [
        f'ServerRoot "{folder}"',
        f"Listen 127.0.0.1:{port}",
        "ServerName 127.0.0.1",
        f'PidFile "{folder}/httpd.pid"',
        f'ErrorLog "{folder}/error.log"',
        'LogFormat "%h %u \\"%r\\" %>s" plain',
        f'CustomLog "{folder}/access.log" plain',
        "TypesConfig /etc/mime.types",
        f'DavLockDB "{folder}/locks/davlock"',
        "Timeout 10",
        "KeepAlive On",
    ]
    lines += [f"LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so" for m in MODULES]
    if os.geteuid() == 0:
        lines += ["User nobody", "Group nogroup"]
    cors = []
    if origin:
        cors = [
            f'Header always set Access-Control-Allow-Origin "{origin}"',
            'Header always set Access-Control-Allow-Credentials "true"',
            'Header always set Access-Control-Allow-Methods '
            '"GET, PUT, PROPFIND, MKCOL, LOCK, UNLOCK, DELETE, OPTIONS, HEAD"',
            'Header always set Access-Control-Allow-Headers '
            '"Authorization, Content-Type, Depth, If-Match, If-None-Match, If, Lock-Token, Timeout"',
            'Header always set Access-Control-Expose-Headers "ETag, Lock-Token, Location"',
            # A browser asks first without its password.
            "RewriteEngine On",
            "RewriteCond %{REQUEST_METHOD} OPTIONS",
            'RewriteRule ^ - [R=204,L]',
        ]
    lines += [
        f'Alias /dav "{root}"',
        f'<Directory "{root}">',
        "  Dav On",
        "  AuthType Basic",
        '  AuthName "class folder"',
        f'  AuthUserFile "{folder}/htpasswd"',
        *["  " + c for c in cors],
        "  <LimitExcept OPTIONS>",
        "    Require valid-user",
        "  </LimitExcept>",
        "</Directory>",
        # The same class folders on a server that grants no locks (plain
        # WebDAV): writes rely on If-Match alone.
        f'Alias /nolocks "{root}"',
        "<Location /nolocks>",
        "  RewriteEngine On",
        "  RewriteCond %{REQUEST_METHOD} ^(LOCK|UNLOCK)$",
        "  RewriteRule ^ - [R=405,L]",
        "</Location>",
        # A class folder this account may read but not write.
        f'<Directory "{root}/readonly">',
        "  <LimitExcept GET HEAD OPTIONS PROPFIND>",
        "    Require all denied",
        "  </LimitExcept>",
        "</Directory>",
        f'Alias /plain "{folder}/plain"',
        f'<Directory "{folder}/plain">',
        "  Require all granted",
        "</Directory>",
        'Redirect 302 /login/ "/signin.html?return=/"',
    ]
    if origin:
        # The sign-in redirect answers a page on another port as the folder
        # does: its preflight passes, and its redirect reaches the page.
        lines += [
            "RewriteEngine On",
            "RewriteCond %{REQUEST_METHOD} OPTIONS",
            "RewriteRule ^/login/ - [R=204,L]",
            '<If "%{REQUEST_URI} =~ m#^/login/#">',
            *["  " + c for c in cors if c.startswith("Header")],
            "</If>",
        ]
    return "\n".join(lines) + "\n"


def start(folder, origin, fixed_port=0):
    folder = folder.resolve()
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "dav" / "4B").mkdir(parents=True, exist_ok=True)
    (folder / "dav" / "readonly").mkdir(exist_ok=True)
    (folder / "plain").mkdir(exist_ok=True)
    (folder / "locks").mkdir(exist_ok=True)
    kept = folder / "password"
    if kept.exists():
        password = kept.read_text().strip()
    else:
        password = secrets.token_hex(8)
        kept.write_text(password + "\n")
        kept.chmod(0o600)
    subprocess.run(["htpasswd", "-cb", str(folder / "htpasswd"), "teacher", password],
                   check=True, capture_output=True)
    if os.geteuid() == 0:
        # The server's own user writes the class folder.
        for path in [folder / "dav", folder / "dav" / "4B", folder / "locks"]:
            os.chown(path, 65534, 65534)
    for attempt in range(5):
        port = fixed_port or free_port()
        conf = folder / "httpd.conf"
        conf.write_text(config(folder, port, origin))
        log = open(folder / "stderr.log", "ab")
        server = subprocess.Popen(["/usr/sbin/apache2", "-f", str(conf), "-DFOREGROUND"],
                                  stdout=log, stderr=log, start_new_session=True)
        # Up within a fraction of a second; a port taken meanwhile ends it.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and server.poll() is None:
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                    break
            except OSError:
                time.sleep(0.02)
        if server.poll() is None:
            (folder / "server.pid").write_text(str(server.pid))
            print(json.dumps({"port": port, "pid": server.pid,
                              "url": f"http://127.0.0.1:{port}/dav/4B/", "user": "teacher",
                              "password": password, "root": str(folder / "dav")}))
            return 0
    sys.stderr.write(f"dav_server: apache2 did not start; see {folder}/error.log\n")
    return 1


def stop(folder):
    pid_file = folder / "server.pid"
    if not pid_file.exists():
        return 0
    pid = int(pid_file.read_text().strip() or "0")
    pid_file.unlink()
    if pid <= 0:
        return 0
    try:
        os.kill(pid, signal.SIGTERM)  # the parent stops its children
    except ProcessLookupError:
        return 0
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return 0
        time.sleep(0.02)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["start", "stop"])
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--origin", default="")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    if args.action == "start":
        return start(args.folder, args.origin, args.port)
    return stop(args.folder)


if __name__ == "__main__":
    sys.exit(main())
