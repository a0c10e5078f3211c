#!/usr/bin/python3
"""A real SMTP server on loopback for the mail tests (aiosmtpd).

Usage: serveur_smtp.py DOSSIER

Listens on a free port of 127.0.0.1 and prints that port on a line of its own once it is ready.
It offers AUTH, as a provider's server would, and accepts any log-in, so that a client that
logs in is seen doing it. Recipients whose address starts with "refuse" are refused. Each
message received is written to DOSSIER/NNN.json with its envelope and what a mail program would
read of it. DOSSIER/journal holds one line per event: "ouverte", "fermee", "auth". The server
stops when its standard input closes, so it never outlives the test that started it.
"""

import asyncio
import base64
import email
import email.policy
import json
import pathlib
import sys

from aiosmtpd.smtp import SMTP, AuthResult

DOSSIER = pathlib.Path(sys.argv[1])


def journal(evenement: str) -> None:
    with open(DOSSIER / "journal", "a", encoding="utf-8") as f:
        f.write(evenement + "\n")


class Boite:
    def __init__(self) -> None:
        self.recus = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 Destinataire inconnu"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        brut = envelope.original_content
        message = email.message_from_bytes(brut, policy=email.policy.default)
        corps = message.get_body(preferencelist=("plain",))
        pieces = [
            {
                "nom": partie.get_filename(),
                "octets": base64.b64encode(partie.get_payload(decode=True)).decode("ascii"),
            }
            for partie in message.iter_attachments()
        ]
        self.recus += 1
        (DOSSIER / f"{self.recus:03}.json").write_text(
            json.dumps(
                {
                    "helo": session.host_name,
                    "mail_from": envelope.mail_from,
                    "rcpt_tos": envelope.rcpt_tos,
                    "from": str(message.get("From", "")),
                    "to": str(message.get("To", "")),
                    "subject": str(message.get("Subject", "")),
                    "date": str(message.get("Date", "")),
                    "corps": corps.get_payload(decode=True).decode("utf-8") if corps else None,
                    "pieces": pieces,
                    "ascii": all(octet < 0x80 for octet in brut),
                    "brut": brut.decode("ascii", errors="replace"),
                }
            ),
            encoding="utf-8",
        )
        return "250 Message accepted for delivery"


def accepter_tout(server, session, envelope, mechanism, auth_data):
    journal("auth")
    return AuthResult(success=True)


class Serveur(SMTP):
    def connection_made(self, transport):
        journal("ouverte")
        super().connection_made(transport)

    def connection_lost(self, error):
        journal("fermee")
        super().connection_lost(error)


async def servir() -> None:
    boucle = asyncio.get_running_loop()
    boite = Boite()
    serveur = await boucle.create_server(
        lambda: Serveur(
            boite,
            hostname="serveur.test",
            decode_data=False,
            authenticator=accepter_tout,
            auth_require_tls=False,
        ),
        "127.0.0.1",
        0,
    )
    fin = boucle.create_future()
    boucle.add_reader(sys.stdin.fileno(), lambda: fin.done() or fin.set_result(None))
    print(serveur.sockets[0].getsockname()[1], flush=True)
    await fin
    serveur.close()


if __name__ == "__main__":
    asyncio.run(servir())
