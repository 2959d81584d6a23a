#!/usr/bin/python3
"""A loopback SMTP server for the tests: every accepted message is written to
<state>/mail/<n>.eml, with the envelope in X-Test-Mail-From and X-Test-Rcpt-To
headers before it. Refusals come from rule files in <state>/rules/ (read at
every command): a line "rcpt <address>" refuses that recipient (550), a line
"data <address>" refuses a message for that recipient (554), a line
"stall <address>" takes a message for that recipient and never answers it."""
import asyncio
import itertools
import os
import sys

from aiosmtpd.smtp import SMTP

state = sys.argv[1]
mail_dir = os.path.join(state, "mail")
rules_dir = os.path.join(state, "rules")
os.makedirs(mail_dir, exist_ok=True)
os.makedirs(rules_dir, exist_ok=True)
counter = itertools.count(1)
STALL_SECONDS = 900


def rules(kind):
    found = set()
    for name in os.listdir(rules_dir):
        try:
            with open(os.path.join(rules_dir, name), encoding="utf-8") as f:
                for line in f:
                    parts = line.split(None, 1)
                    if len(parts) == 2 and parts[0] == kind:
                        found.add(parts[1].strip().lower())
        except OSError:
            pass
    return found


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in rules("rcpt"):
            return "550 5.1.1 Recipient refused by the test rules"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        stalled = rules("stall")
        if any(r.lower() in stalled for r in envelope.rcpt_tos):
            await asyncio.sleep(STALL_SECONDS)
            return "451 4.3.0 Stalled by the test rules"
        refused = rules("data")
        if any(r.lower() in refused for r in envelope.rcpt_tos):
            return "554 5.6.0 Message refused by the test rules"
        number = next(counter)
        head = "X-Test-Mail-From: %s\r\nX-Test-Rcpt-To: %s\r\n" % (envelope.mail_from, ", ".join(envelope.rcpt_tos))
        path = os.path.join(mail_dir, "%06d-%d.eml" % (number, os.getpid()))
        with open(path + ".part", "wb") as f:
            f.write(head.encode("utf-8") + envelope.original_content)
        os.replace(path + ".part", path)
        return "250 Message accepted"


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(Handler()), "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    with open(os.path.join(state, "port.part"), "w") as f:
        f.write(str(port))
    os.replace(os.path.join(state, "port.part"), os.path.join(state, "port"))
    await server.serve_forever()


asyncio.run(main())
