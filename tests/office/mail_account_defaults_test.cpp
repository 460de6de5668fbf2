// Mail account defaults: names from the sender address, the provider's endpoints, the SSL and
// TLS default sets, and the start-up completion of the certified mailbox's IMAP endpoint.

#include "office/mail_account_defaults.h"

#include "foundation/settings/last_used_values.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// The six expected security settings in a fixed order: version, mode and TLS use for SMTP, then
// the same three for IMAP.
struct Sicurezza {
  int sv, sm, st, iv, im, it;
};
// The two sets differ in the whole SMTP half, but for IMAP only in the last value: version 5 and
// mode 0 are common to both.
constexpr Sicurezza kSsl{1, 1, 1, 5, 0, 1};
constexpr Sicurezza kTls{5, 0, 0, 5, 0, 0};

void ControllaSicurezza(const PaginaAccount& p, const Sicurezza& s) {
  EXPECT_EQ(p.smtpVersione, s.sv);
  EXPECT_EQ(p.smtpModo, s.sm);
  EXPECT_EQ(p.smtpUsaTls, s.st);
  EXPECT_EQ(p.imapVersione, s.iv);
  EXPECT_EQ(p.imapModo, s.im);
  EXPECT_EQ(p.imapUsaTls, s.it);
}

// Fills the page with values that neither set contains, such as 3 for the security fields, so a
// field left alone can be told from one that was written. With the default provider the domain of
// the address decides.
PaginaAccount Pagina(const QString& indirizzo, const QString& provider = ProviderMittente) {
  PaginaAccount p;
  p.indirizzo = indirizzo;
  p.provider = provider;
  p.hostSmtp = QStringLiteral("vecchio.host.it");
  p.portaSmtp = 2;
  p.smtpVersione = p.smtpModo = p.smtpUsaTls = p.imapVersione = p.imapModo = p.imapUsaTls = 3;
  return p;
}

// The cases cover surrounding spaces, the separators dot and hyphen, a single letter left in lower
// case, a digit dropped from the name, and a display name in front of an address in angle
// brackets.
TEST(DatiAccount, IlNomeEdIlNomeUtenteVengonoDallIndirizzo) {
  const struct {
    const char* indirizzo;
    const char* nome;
    const char* utente;
  } casi[] = {
      {"  mario.rossi@gmail.com ", "Mario Rossi", "mario.rossi@gmail.com"},
      {"a.bianchi-verdi@x.it", "a Bianchi Verdi", "a.bianchi-verdi@x.it"},
      {"Ufficio3@x.it", "Ufficio", "Ufficio3@x.it"},
      {"Ditta <info@ditta.it>", "Ditta Info", "info@ditta.it"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.indirizzo);
    EXPECT_EQ(NomeDaIndirizzo(QString::fromLatin1(c.indirizzo)), QString::fromLatin1(c.nome));
    EXPECT_EQ(UtenteDaIndirizzo(QString::fromLatin1(c.indirizzo)), QString::fromLatin1(c.utente));
  }
}

// The old SMTP host must be emptied, as it would belong to another provider.
TEST(DatiAccount, UnDominioSconosciutoSvuotaIlServerEApplicaSsl) {
  PaginaAccount p = Pagina(QStringLiteral("ufficio@sconosciuto.example"));
  CompletaDatiAccount(p, true);
  EXPECT_EQ(p.hostSmtp, QString());
  EXPECT_EQ(p.hostImap, QString());
  EXPECT_EQ(p.portaSmtp, 2);  // no row: the port choice stays
  ControllaSicurezza(p, kSsl);
}

TEST(DatiAccount, UnDominioNotoDaServerPortaESicurezza) {
  PaginaAccount p = Pagina(QStringLiteral("mario.rossi@gmail.com"));
  CompletaDatiAccount(p, true);
  EXPECT_EQ(p.nome, QStringLiteral("Mario Rossi"));
  EXPECT_EQ(p.hostSmtp, QStringLiteral("smtp.gmail.com"));
  // portaSmtp is the position in a list of ports, not the port itself, whereas portaImap holds the
  // number as text.
  EXPECT_EQ(p.portaSmtp, 1);  // 587
  EXPECT_EQ(p.hostImap, QStringLiteral("imap.gmail.com"));
  EXPECT_EQ(p.portaImap, QStringLiteral("993"));
  ControllaSicurezza(p, kTls);

  // The provider chosen in the list wins over the address: its SSL variant.
  p = Pagina(QStringLiteral("mario.rossi@gmail.com"), QStringLiteral("gmail.com SSL"));
  CompletaDatiAccount(p, true);
  EXPECT_EQ(p.portaSmtp, 0);  // 465
  ControllaSicurezza(p, kSsl);
}

// With false the SMTP host and port stay as typed, but the security settings are still replaced
// for both groups.
TEST(DatiAccount, CompletaSoloImapLasciaIlServerSmtpMaApplicaSslAEntrambi) {
  PaginaAccount p = Pagina(QStringLiteral("studio@legalmail.it"));
  CompletaDatiAccount(p, false);
  EXPECT_EQ(p.nome, QStringLiteral("Studio"));
  EXPECT_EQ(p.utente, QStringLiteral("studio@legalmail.it"));
  EXPECT_EQ(p.hostSmtp, QStringLiteral("vecchio.host.it"));
  EXPECT_EQ(p.portaSmtp, 2);
  EXPECT_EQ(p.hostImap, QStringLiteral("mbox.cert.legalmail.it"));
  ControllaSicurezza(p, kSsl);
  // Even a TLS provider gives the SSL sets when SMTP is not completed.
  p = Pagina(QStringLiteral("x@gmail.com"));
  EXPECT_EQ(CompletaDatiProvider(p, false), 2);
}

// The page starts with 3 in the security fields, so a button acting on the wrong group shows at
// once.
TEST(DatiAccount, IPulsantiSslTlsEPortaAgisconoSulProprioGruppo) {
  PaginaAccount p = Pagina(QStringLiteral("a@b.it"));
  ApplicaTlsSmtp(p);
  EXPECT_EQ(p.smtpVersione, 5);
  EXPECT_EQ(p.imapVersione, 3);  // the IMAP group untouched
  ApplicaSslImap(p);
  EXPECT_EQ(p.imapUsaTls, 1);
  EXPECT_EQ(p.smtpUsaTls, 0);
  p.portaSmtp = 0;
  // Despite its name the function sets either variant: port choice 0 gives the SSL value 1, and
  // choice 1 the TLS value 0.
  ApplicaTlsDaPorta(p);
  EXPECT_EQ(p.smtpUsaTls, 1);
  p.portaSmtp = 1;
  ApplicaTlsDaPorta(p);
  EXPECT_EQ(p.smtpUsaTls, 0);
  const QStringList elenco = ElencoProvider();
  EXPECT_EQ(elenco.first(), ProviderMittente);
  // The first entry stands apart from the order; the rest is compared with a copy sorted without
  // regard to case.
  QStringList resto = elenco.mid(1), ordinato = resto;
  std::sort(ordinato.begin(), ordinato.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(resto, ordinato);
}

// This test writes the global account arrays, so it runs in the test environment; those above work
// on a local page.
class ImapPec : public test::AmbienteTest {};

TEST_F(ImapPec, SoloIlPrimoAccountPecSmtpSenzaImapVieneCompletato) {
  // Sets up one account slot. The IMAP port is cleared, so a 993 found later was written by
  // CompletaImapPec.
  auto imposta = [](int k, int metodo, const QString& imap) {
    AccountTipoInvio[k] = metodo;
    AccountHostSmtp[k] = QStringLiteral("smtps.pec.aruba.it");
    AccountIndirizzo[k] = QStringLiteral("studio@pec.it");
    AccountPecLettura[k] = imap;
    AccountPortaImap[k].clear();
  };
  // Both accounts qualify, so only their order decides which one is completed.
  imposta(2, 3, QString());
  imposta(3, 3, QString());
  CompletaImapPec();
  EXPECT_EQ(AccountPecLettura[2], QStringLiteral("imaps.pec.aruba.it"));
  EXPECT_EQ(AccountPortaImap[2], QStringLiteral("993"));
  EXPECT_EQ(AccountImapSslVersione[2], 5);
  EXPECT_EQ(AccountImapSslModo[2], 0);
  EXPECT_EQ(AccountImapUsaTls[2], 1);
  EXPECT_EQ(AccountPecLettura[3], QString());  // the second certified account never

  imposta(2, 1, QString());  // another method than SMTP
  CompletaImapPec();
  EXPECT_EQ(AccountPecLettura[2], QString());
  imposta(2, 3, QStringLiteral("imap.mio.it"));  // already set
  CompletaImapPec();
  EXPECT_EQ(AccountPecLettura[2], QStringLiteral("imap.mio.it"));
}

}  // namespace
}  // namespace qo
