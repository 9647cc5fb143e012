"""A local SMTP server for tests, on aiosmtpd.

    smtp_test_server.py DIR [--tls starttls|implicit] [--auth USER:PASSWORD]
                            [--refuse ADDRESS]... [--say-235 greeting|ehlo|mail]
                            [--auth-235 at-once|after-334-line|after-user]

Listens on 127.0.0.1 on a free port and writes the port into DIR/port once it accepts
connections. Every message it receives is written as DIR/NNN.eml (the bytes after DATA) with
DIR/NNN.env beside it (the envelope: "from ADDRESS", then "to ADDRESS" per recipient).

--tls starttls  offers STARTTLS and refuses mail before it; --tls implicit speaks TLS from the
                first byte. Either makes a certificate for localhost and 127.0.0.1 in DIR
                (cert.pem), which the client is pointed at.
--auth          requires AUTH (PLAIN or LOGIN) with this user name and password; each login
                tried is noted in DIR/auth.log (its user name, one a line).
--refuse        answers RCPT TO for this address with 550.
--say-235       answers with a reply starting "235" (the code of an accepted login) where no login
                was asked: its greeting, a "235-" line in its EHLO reply before TLS, or its answer
                to MAIL FROM.
--auth-235      offers AUTH (over TLS) and answers it with "235" before the password came: at once
                to a bare AUTH PLAIN, with a "334-" line and then "235" to it, or to AUTH LOGIN
                once the user name came. A password that does come is noted in DIR/auth.log as
                with --auth.

Runs until its standard input closes or it is sent SIGTERM.
"""
import argparse
from base64 import b64decode
import asyncio
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", cert, "-days", "2", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    return ctx


class Store:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = {a.lower() for a in refused}
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            stem = os.path.join(self.folder, "%03d" % self.count)
        data = envelope.original_content or envelope.content
        with open(stem + ".eml.part", "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        with open(stem + ".env", "w") as f:
            f.write("from %s\n" % envelope.mail_from)
            for r in envelope.rcpt_tos:
                f.write("to %s\n" % r)
        os.rename(stem + ".eml.part", stem + ".eml")
        return "250 Message accepted for delivery"


class Store235(Store):
    """Says "235" where no login was asked (--say-235 ehlo or mail)."""

    def __init__(self, folder, refused, where, offers_auth):
        super().__init__(folder, refused)
        self.where = where
        self.offers_auth = offers_auth

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if not self.offers_auth:  # so no client sends a password here
            responses = [r for r in responses if not r.startswith("250-AUTH")]
        if self.where == "ehlo" and session.ssl is None:
            responses.insert(1, "235-2.7.0 Authentication successful")
        return responses

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "235 2.7.0 Authentication successful" if self.where == "mail" else "250 OK"


class Auth235(Store):
    """Says "235" to AUTH before the password came (--auth-235)."""

    def __init__(self, folder, refused, when):
        super().__init__(folder, refused)
        self.when = when

    def note_login(self, blob):
        # An initial response "\0user\0password": the password did come.
        parts = b64decode(blob).split(b"\x00")
        with open(os.path.join(self.folder, "auth.log"), "a") as log:
            log.write(parts[1].decode() + "\n")

    async def auth_PLAIN(self, server, args):
        if len(args) > 1:
            self.note_login(args[1])
        elif self.when == "after-334-line":
            await server.push("334-")
        return AuthResult(success=True)

    async def auth_LOGIN(self, server, args):
        if len(args) == 1:
            await server.challenge_auth(server.AuthLoginUsernameChallenge)
        return AuthResult(success=True)


class GreetingWith235(SMTP):
    """Greets with "235" instead of "220" (--say-235 greeting)."""

    greeted = False

    async def push(self, status):
        if not self.greeted:
            self.greeted = True
            status = "235" + status[3:]
        await super().push(status)


class Controller235(Controller):
    def factory(self):
        return GreetingWith235(self.handler, **self.SMTP_kwargs)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--tls", choices=["starttls", "implicit"])
    p.add_argument("--auth")
    p.add_argument("--refuse", action="append", default=[])
    p.add_argument("--say-235", choices=["greeting", "ehlo", "mail"])
    p.add_argument("--auth-235", choices=["at-once", "after-334-line", "after-user"])
    a = p.parse_args()

    kwargs = {}
    if a.tls:
        ctx = make_certificate(a.folder)
        if a.tls == "starttls":
            kwargs.update(tls_context=ctx, require_starttls=True)
        else:
            kwargs.update(ssl_context=ctx)
    if a.auth:
        user, password = a.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            # Every login tried is noted in DIR/auth.log (the user name only), so a test can
            # tell that a client never sent its password.
            login = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?"
            with open(os.path.join(a.folder, "auth.log"), "a") as log:
                log.write(login + "\n")
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login.decode() == user and auth_data.password.decode() == password)
            # A refused login must be answered at once, not left to the client's timeout.
            return AuthResult(success=True) if ok else AuthResult(success=False, handled=False)

        # Over STARTTLS AUTH is offered only after the upgrade; a server speaking TLS from the
        # first byte does not know it is encrypted and would never offer it.
        kwargs.update(authenticator=authenticator, auth_required=True,
                      auth_require_tls=a.tls == "starttls")

    if a.auth_235:
        # The one mechanism the answer is made for, so the client takes it.
        kwargs.update(auth_exclude_mechanism=["LOGIN" if a.auth_235 != "after-user" else "PLAIN"])

    port = free_port()
    # start() returns once the server answers its own first connection; on a busy machine that
    # may take long, and the test waits for the port file however long it takes.
    if a.auth_235:
        store = Auth235(a.folder, a.refuse, a.auth_235)
    elif a.say_235:
        store = Store235(a.folder, a.refuse, a.say_235, bool(a.auth))
    else:
        store = Store(a.folder, a.refuse)
    make = Controller235 if a.say_235 == "greeting" else Controller
    controller = make(store, hostname="127.0.0.1", port=port, server_hostname="localhost",
                      ready_timeout=3600, **kwargs)
    controller.start()
    with open(os.path.join(a.folder, "port.part"), "w") as f:
        f.write(str(port))
    os.rename(os.path.join(a.folder, "port.part"), os.path.join(a.folder, "port"))

    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    threading.Thread(target=lambda: (sys.stdin.read(), done.set()), daemon=True).start()
    done.wait()
    controller.stop()


if __name__ == "__main__":
    main()
