#!/usr/bin/python3
"""Real SMTP servers on loopback for the mail tests (aiosmtpd).

Usage: serveur_smtp.py DOSSIER [ECOUTE ...]

Each ECOUTE is a listener on a free port of 127.0.0.1, written SECURITE or SECURITE:CERTIFICAT:
  clair      plain SMTP that offers AUTH, as a provider's server may, and accepts any log-in,
             so that a client that logs in without encryption is seen doing it (the default);
  starttls   STARTTLS required before anything else, then AUTH required;
  implicite  TLS from the first byte, then AUTH required.
CERTIFICAT is the certificate the listener shows (valide by default):
  valide     signed by the test's authority (DOSSIER/autorite.pem) for the servers' names;
  etranger   the same names, signed by an authority nobody was given;
  autre-nom  signed by the test's authority, for another name.
The servers' names are smtp.exemple.test and smtp.orange.fr, smtp.free.fr, smtp.sfr.fr,
smtp.laposte.net. Any account is accepted but one whose identifier starts with "refuse".

The listeners' ports are printed on one line, in their order, once all are ready. Recipients
whose address starts with "refuse" are refused. Each message received is written to
DOSSIER/NNN.json with its envelope and what a mail program would read of it. DOSSIER/journal
holds one line per event: "ouverte", "fermee", each command's name ("EHLO", "STARTTLS", "AUTH",
"MAIL", ...), and "auth tls|clair IDENTIFIANT MOTDEPASSE" for each log-in with what arrived and
whether it came encrypted. The servers stop when standard input closes, so they never outlive
the test that started them.
"""

import asyncio
import base64
import datetime
import email
import email.header
import email.policy
import json
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

DOSSIER = pathlib.Path(sys.argv[1])
NOMS = ["smtp.exemple.test", "smtp.orange.fr", "smtp.free.fr", "smtp.sfr.fr", "smtp.laposte.net"]


def journal(evenement: str) -> None:
    with open(DOSSIER / "journal", "a", encoding="utf-8") as f:
        f.write(evenement + "\n")


def certificat(nom_sujet, cle, emetteur, cle_emetteur, autorite, noms=()):
    maintenant = datetime.datetime.now(datetime.timezone.utc)
    constructeur = (
        x509.CertificateBuilder()
        .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, nom_sujet)]))
        .issuer_name(emetteur)
        .public_key(cle.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(maintenant - datetime.timedelta(hours=1))
        .not_valid_after(maintenant + datetime.timedelta(days=1))
        .add_extension(x509.BasicConstraints(ca=autorite, path_length=None), critical=True)
    )
    if autorite:
        constructeur = constructeur.add_extension(
            x509.KeyUsage(False, False, False, False, False, True, True, False, False), True
        )
    else:
        constructeur = constructeur.add_extension(
            x509.SubjectAlternativeName([x509.DNSName(n) for n in noms]), critical=False
        ).add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.SERVER_AUTH]), critical=False)
    return constructeur.sign(cle_emetteur, hashes.SHA256())


def pem(objet) -> bytes:
    return objet.public_bytes(serialization.Encoding.PEM)


AUTORITES = {}


def autorite(nom: str):
    """The authority named `nom`, made once; the test's own is written to DOSSIER/autorite.pem."""
    if nom not in AUTORITES:
        cle = ec.generate_private_key(ec.SECP256R1())
        sujet = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, nom)])
        AUTORITES[nom] = (sujet, cle, certificat(nom, cle, sujet, cle, True))
        if nom == "autorite-test":
            (DOSSIER / "autorite.pem").write_bytes(pem(AUTORITES[nom][2]))
    return AUTORITES[nom]


def contexte(nom_autorite: str, noms) -> ssl.SSLContext:
    """A server context whose certificate the authority `nom_autorite` signs for `noms`."""
    sujet, cle_autorite, _ = autorite(nom_autorite)
    cle = ec.generate_private_key(ec.SECP256R1())
    serveur = certificat(noms[0], cle, sujet, cle_autorite, False, noms)
    fichier = DOSSIER / f"serveur-{nom_autorite}-{noms[0]}.pem"
    fichier.write_bytes(
        pem(serveur)
        + cle.private_bytes(
            serialization.Encoding.PEM,
            serialization.PrivateFormat.PKCS8,
            serialization.NoEncryption(),
        )
    )
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(fichier)
    return ctx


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
                    # Read by RFC 2047's own rule, which joins adjacent encoded words.
                    "from": str(
                        email.header.make_header(
                            email.header.decode_header(
                                email.message_from_bytes(brut).get("From", "")
                            )
                        )
                    ),
                    "to": str(message.get("To", "")),
                    "subject": str(message.get("Subject", "")),
                    "date": str(message.get("Date", "")),
                    "corps": corps.get_payload(decode=True).decode("utf-8") if corps else None,
                    "pieces": pieces,
                    "ascii": all(octet < 0x80 for octet in brut),
                    "ligne_max": max(len(ligne) for ligne in brut.split(b"\r\n")),
                    "brut": brut.decode("ascii", errors="replace"),
                    "tls": server.transport.get_extra_info("ssl_object") is not None,
                }
            ),
            encoding="utf-8",
        )
        return "250 Message accepted for delivery"


def accepter_tout(server, session, envelope, mechanism, auth_data):
    chiffre = server.transport.get_extra_info("ssl_object") is not None
    identifiant = auth_data.login.decode("utf-8", "replace")
    passe = auth_data.password.decode("utf-8", "replace")
    journal(f"auth {'tls' if chiffre else 'clair'} {identifiant} {passe}")
    if identifiant.startswith("refuse"):
        return AuthResult(success=False, handled=False)
    return AuthResult(success=True)


class Serveur(SMTP):
    def connection_made(self, transport):
        if self.transport is None:
            journal("ouverte")
        super().connection_made(transport)

    def connection_lost(self, error):
        journal("fermee")
        super().connection_lost(error)


# Every command's name goes to the journal before the server deals with it.
for _commande in ("EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT", "RSET"):

    def _journaliser(nom):
        methode = getattr(SMTP, "smtp_" + nom)

        async def smtp_commande(self, arg):
            journal(nom)
            return await methode(self, arg)

        return smtp_commande

    setattr(Serveur, "smtp_" + _commande, _journaliser(_commande))


async def servir() -> None:
    boucle = asyncio.get_running_loop()
    boite = Boite()
    # The test's authority exists whatever the listeners, so that a client can be given it.
    autorite("autorite-test")
    contextes = {
        "valide": lambda: contexte("autorite-test", NOMS),
        "etranger": lambda: contexte("autorite-inconnue", NOMS),
        "autre-nom": lambda: contexte("autorite-test", ["smtp.ailleurs.test"]),
    }
    ecoutes = sys.argv[2:] or ["clair"]
    serveurs = []
    for ecoute in ecoutes:
        securite, _, nom_certificat = ecoute.partition(":")
        ctx = contextes[nom_certificat or "valide"]() if securite != "clair" else None
        reglages = {"hostname": "serveur.test", "decode_data": False,
                    "authenticator": accepter_tout}
        if securite == "clair":
            reglages.update(auth_require_tls=False)
            options = {}
        elif securite == "starttls":
            reglages.update(tls_context=ctx, require_starttls=True, auth_require_tls=True,
                            auth_required=True)
            options = {}
        else:
            reglages.update(auth_require_tls=False, auth_required=True)
            options = {"ssl": ctx}
        serveurs.append(
            await boucle.create_server(
                lambda reglages=reglages: Serveur(boite, **reglages), "127.0.0.1", 0, **options
            )
        )
    fin = boucle.create_future()
    boucle.add_reader(sys.stdin.fileno(), lambda: fin.done() or fin.set_result(None))
    print(" ".join(str(s.sockets[0].getsockname()[1]) for s in serveurs), flush=True)
    await fin
    for serveur in serveurs:
        serveur.close()


if __name__ == "__main__":
    asyncio.run(servir())
