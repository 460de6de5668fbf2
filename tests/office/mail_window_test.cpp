// The e-mail window driven as a person drives it: the account page opened from the settings
// stores the account; a message sent with "Invia" reaches a real server on 127.0.0.1; the
// attachment-name tag, the templates and the mail-data file's Cc flag.

#include "office/mail/mail_window.h"

#include "documents/store/texts/document_mail_texts.h"
#include "einvoice/mailbox/pec_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "foundation/windows/messages/messages.h"
#include "office/mail/mail_accounts.h"
#include "office/office_windows.h"
#include "platform/mail/imap_client.h"
#include "registry/archive/archive_context.h"

#include "support/imap_server.h"
#include "support/mail_server.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

class FinestraEmailTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirDati);
    // The tests write their templates here, and writing a file does not create its folder.
    QDir().mkpath(DirSys);
    QDir().mkpath(DirArchivi);
    AnnoAttivo = 2026;
  }
  QString File(const QString& nome, const QByteArray& dati) {
    const QString p = DirDati + u'/' + nome;
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
    return p;
  }
};

TEST_F(FinestraEmailTest, LaPaginaAccountDaiParametriSalvaLAccountEChiude) {
  // The checks in the handler run only if the window opens, so this flag keeps the test from
  // passing when it never does.
  bool vista = false;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    vista = true;
    auto* pagine = Controllo<QTabWidget>(d, QStringLiteral("PageControl1"));
    // An index of -1 means the page was taken out of the tabs; the widget itself still exists, or
    // Controllo could not find it.
    EXPECT_EQ(pagine->indexOf(Controllo(d, QStringLiteral("TabInvio"))), -1);
    // Visibility is asked relative to the dialog, so the answer concerns the button's own state
    // and does not depend on the dialog being on screen.
    EXPECT_FALSE(Controllo(d, QStringLiteral("BitBtn_Invia"))->isVisibleTo(&d));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox_Modifica"))->isChecked());
    EXPECT_EQ(d.windowTitle().contains(QStringLiteral("Posta Elettronica Certificata (pec)")),
              true);
    Controllo<QRadioButton>(d, QStringLiteral("RadioSmtp"))->setChecked(true);
    Scrivi(d, QStringLiteral("Edit_Mail"), QStringLiteral("studio.bianchi@legalmail.it"));
    // Completing works from the address alone: "studio.bianchi" before the @ becomes the name
    // "Studio Bianchi", and the domain selects the SMTP host. The user name and the IMAP host are
    // filled in as well, as the stored account shows further down.
    Clicca(d, QStringLiteral("Button_Completa"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(),
              QStringLiteral("Studio Bianchi"));
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Smtp"))->currentText(),
              QStringLiteral("sendm.cert.legalmail.it"));
    Scrivi(d, QStringLiteral("Edit_Password"), QStringLiteral("Segreta1"));
    Clicca(d, QStringLiteral("Button_SalvaAccount"));
  };
  // The argument is the kind of account, and its values go one slot higher: 1 here is read back
  // from slot 2, and 0 in a later test from slot 1.
  ApriConfigEmail(1);
  EXPECT_TRUE(vista);
  // Comparing the whole list also proves that no other message was shown.
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("I parametri sono stati salvati")});
  EXPECT_EQ(AccountTipoInvio[2], 3);
  EXPECT_EQ(AccountHostSmtp[2], QStringLiteral("sendm.cert.legalmail.it"));
  EXPECT_EQ(AccountPortaSmtp[2], 0);
  EXPECT_EQ(AccountUtente[2], QStringLiteral("studio.bianchi@legalmail.it"));
  // The stored password is masked, and applying the same function again gives the plain text back.
  EXPECT_EQ(MascheraPassword(AccountPassword[2]), QStringLiteral("Segreta1"));
  EXPECT_EQ(AccountPecLettura[2], QStringLiteral("mbox.cert.legalmail.it"));
  // The saved copy of the certified account, read back.
  PaginaAccount copia;
  // Without a readable copy the checks below would look at a default account, so the test stops
  // here.
  ASSERT_TRUE(CaricaDatiAccount(PercorsoFileAccount(NomeFileSalvaMail(1)), copia));
  EXPECT_EQ(copia.hostSmtp, QStringLiteral("sendm.cert.legalmail.it"));
  EXPECT_EQ(MascheraPassword(copia.password), QStringLiteral("Segreta1"));
}

TEST_F(FinestraEmailTest, InviaMandaIlMessaggioAlServerEDaRisultatoUno) {
  test::ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  AccountTipoInvio[1] = 3;
  AccountHostSmtp[1] = QStringLiteral("127.0.0.1");
  AccountUtente[1] = server.Utente();
  AccountPassword[1] = MascheraPassword(server.Password());
  AccountIndirizzo[1] = QStringLiteral("ufficio@prova.it");
  AccountUsaTls[1] = 0;
  platform::ImpostaFileCaMail(server.FileCertificato());
  // The account's own port setting cannot name the server's port here, so the test port takes its
  // place.
  ImpostaPortaSmtpProva(server.Porta());
  // The content is 9 bytes of header and 20000 bytes of value 0xA7, none of them ASCII. It must
  // cross the mail encoding unchanged, over far more than one encoded line.
  QByteArray pdf("%PDF-1.4\n");
  pdf += QByteArray(20000, '\xA7');
  const QString allegato = File(QStringLiteral("Fattura 12.pdf"), pdf);
  // The subject is not passed to the window and is typed here; the recipient, the body and the
  // attachment come from the call.
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    // The attachment list passed in ends with the separator "|", which must not add a second,
    // empty entry.
    EXPECT_EQ(Controllo<QListWidget>(d, QStringLiteral("ListBox_Allegati"))->count(), 1);
    Scrivi(d, QStringLiteral("Edit_Oggetto"), QStringLiteral("La sua fattura"));
    Clicca(d, QStringLiteral("BitBtn_Invia"));
  };
  // Set to true beforehand, since a send that fails clears it; it must still be true at the end.
  InvioMailSenzaErrori = true;
  const int r = ApriFinestraEmail(QStringLiteral("cliente@prova.it"), QString(), QString(), nullptr,
                                  nullptr, 0, false, false, QString(), allegato + u'|',
                                  QStringLiteral("Buongiorno"), QString());
  // The result is 1 after a send, while a window closed with BitBtn_Chiudi gives 0. BitBtn_Salta
  // also gives 1, so the server's count below is what proves the delivery.
  EXPECT_EQ(r, 1);
  EXPECT_EQ(EsitoInvioEmail, 1);
  EXPECT_TRUE(InvioMailSenzaErrori);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Messaggio inviato con successo!")});
  ASSERT_EQ(server.Ricevuti(), 1);
  const QJsonObject m = server.Leggi(1);
  EXPECT_EQ(m[u"subject"].toString(), QStringLiteral("La sua fattura"));
  EXPECT_EQ(m[u"body"].toString(), QStringLiteral("Buongiorno"));
  const QJsonObject a = m[u"attachments"].toArray().at(0).toObject();
  EXPECT_EQ(a[u"nome"].toString(), QStringLiteral("Fattura 12.pdf"));
  EXPECT_EQ(QByteArray::fromBase64(a[u"dati"].toString().toLatin1()), pdf);
}

// The SSL/TLS choices of the account page in words, for the SMTP and the IMAP group; the values
// stored stay the indices they always were.
TEST_F(FinestraEmailTest, LeScelteSslTlsSiLeggonoInItalianoEIValoriSalvatiRestano) {
  // Position in these lists is the stored value: "TLS 1.2 o successiva" is 5, for instance. Moving
  // or inserting an entry would change the meaning of accounts already saved, so a new choice can
  // only go at the end.
  const QStringList versioni{QStringLiteral("Automatica (SSL 2 non più usato)"),
                             QStringLiteral("Automatica (SSL/TLS)"),
                             QStringLiteral("Automatica (SSL 3 non più usato)"),
                             QStringLiteral("TLS 1.0 o successiva"),
                             QStringLiteral("TLS 1.1 o successiva"),
                             QStringLiteral("TLS 1.2 o successiva")};
  const QStringList modi{QStringLiteral("Modo non indicato"), QStringLiteral("Modo client"),
                         QStringLiteral("Modo server"), QStringLiteral("Modo client e server")};
  const QStringList usi{QStringLiteral("STARTTLS (TLS esplicito)"),
                        QStringLiteral("SSL/TLS dalla connessione (TLS implicito)"),
                        QStringLiteral("STARTTLS obbligatorio"),
                        QStringLiteral("Nessuna protezione (sconsigliato)")};
  // Reads the entries in order, so comparing with a list checks the words, their number and their
  // positions at once.
  auto voci = [](QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };
  // The SMTP group gets 1, 1, 1 and the IMAP group 5, 0, 0, so a control filled from the other
  // group's value would show.
  AccountTipoInvio[2] = 3;
  AccountSslVersione[2] = 1;  // SSLv23
  AccountSslModo[2] = 1;      // client
  AccountUsaTls[2] = 1;       // implicit
  AccountImapSslVersione[2] = 5;
  AccountImapSslModo[2] = 0;
  AccountImapUsaTls[2] = 0;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    // The control names are not built alike. The empty group gives ComboBox_SslVersione,
    // ComboBox_SslModo and ComboBox_UsaTls; "Imap" gives ComboBox_ImapVersione, ComboBox_ImapModo
    // and ComboBox_ImapUsaTls. That is why "Ssl" goes into base but not into the name of the third
    // control.
    for (const char* gruppo : {"", "Imap"}) {
      SCOPED_TRACE(gruppo);
      const QString g = QString::fromLatin1(gruppo);
      const QString base = QStringLiteral("ComboBox_") + (g.isEmpty() ? QStringLiteral("Ssl") : g);
      auto* versione = Controllo<QComboBox>(d, base + QStringLiteral("Versione"));
      auto* modo = Controllo<QComboBox>(d, base + QStringLiteral("Modo"));
      auto* uso =
          Controllo<QComboBox>(d, QStringLiteral("ComboBox_") + g + QStringLiteral("UsaTls"));
      EXPECT_EQ(voci(versione), versioni);
      EXPECT_EQ(voci(modo), modi);
      EXPECT_EQ(voci(uso), usi);
      for (QComboBox* c : std::initializer_list<QComboBox*>{versione, modo, uso})
        for (const QString& v : voci(c))
          for (const char* grezzo : {"sslv", "sslm", "utUse", "utNo"})
            EXPECT_FALSE(v.contains(QLatin1String(grezzo))) << v.toStdString();
    }
    // The stored account shows as the person reads it.
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_SslVersione"))->currentText(),
              versioni[1]);
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_SslModo"))->currentText(), modi[1]);
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_UsaTls"))->currentText(), usi[1]);
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_ImapVersione"))->currentText(),
              versioni[5]);
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_ImapUsaTls"))->currentText(),
              usi[0]);
    // A choice made by its words is stored as its index.
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_UsaTls"))->setCurrentText(usi[3]);
    // Three controls are changed by their words, one of them in the IMAP group; the others are
    // left alone to show that saving keeps their values.
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_SslVersione"))->setCurrentText(versioni[4]);
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_ImapModo"))->setCurrentText(modi[3]);
    Clicca(d, QStringLiteral("Button_SalvaAccount"));
  };
  ApriConfigEmail(1);
  // The changed choices come back as positions: usi[3] as 3, versioni[4] as 4 and modi[3] as 3.
  // SslModo and ImapSslVersione were not touched and keep the 1 and the 5 set at the start.
  EXPECT_EQ(AccountUsaTls[2], 3);
  EXPECT_EQ(AccountSslVersione[2], 4);
  EXPECT_EQ(AccountSslModo[2], 1);
  EXPECT_EQ(AccountImapSslModo[2], 3);
  EXPECT_EQ(AccountImapSslVersione[2], 5);
}

// A provider with its own port and its own certificate authority, set on the account page as
// a person sets it: the mail goes out through that port, the server's certificate checked
// against that authority; the certified mailbox (IMAP) is checked against the same file.
// Without the file the check refuses the server: it is never switched off.
TEST_F(FinestraEmailTest, PortaEAutoritaDelProviderDallaPaginaAccountFinoAiServer) {
  test::ServerPostaTest smtp(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(smtp);
  test::ServerImapTest imap;
  QO_SALTA_SENZA_SERVER_IMAP(imap);
  // The port must not be one that an index can stand for; otherwise reaching the server would not
  // prove that the typed number was used.
  ASSERT_NE(smtp.Porta(), 465);
  ASSERT_NE(smtp.Porta(), 587);
  ASSERT_NE(smtp.Porta(), 25);
  // The provider's authorities: one PEM file with both servers' certificates.
  QByteArray pem;
  // PEM blocks carry their own begin and end lines, so the two certificates can simply be written
  // one after the other.
  for (const QString& f : {smtp.FileCertificato(), imap.FileCertificato()}) {
    QFile c(f);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    pem += c.readAll();
  }
  const QString ca = File(QStringLiteral("provider-ca.pem"), pem);
  // The path waits in the queue until Button_FileCa asks for a file, so it has to be there before
  // the window opens.
  porta().fileScelti.push_back(ca);
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    Controllo<QRadioButton>(d, QStringLiteral("RadioSmtp"))->setChecked(true);
    Scrivi(d, QStringLiteral("Edit_Mail"), QStringLiteral("fatture@pec.ufficio.it"));
    Scrivi(d, QStringLiteral("Edit_Nome"), QStringLiteral("Ufficio Rossi"));
    Scrivi(d, QStringLiteral("Edit_Utente"), smtp.Utente());
    Scrivi(d, QStringLiteral("Edit_Password"), smtp.Password());
    // The host and the port are typed as free text because the test server's values are not among
    // the choices offered.
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Smtp"))
        ->setEditText(QStringLiteral("127.0.0.1"));
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Porta"))
        ->setEditText(QString::number(smtp.Porta()));
    // Index 0 is STARTTLS, which the SMTP server was started with; the mailbox below uses index 1,
    // TLS from the first byte.
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_UsaTls"))->setCurrentIndex(0);
    Clicca(d, QStringLiteral("Button_FileCa"));  // the file chosen in the dialog
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_FileCa"))->text(), ca);
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_Imap"))
        ->setEditText(QStringLiteral("127.0.0.1"));
    Scrivi(d, QStringLiteral("Edit_PortaImap"), QString::number(imap.Porta()));
    Controllo<QComboBox>(d, QStringLiteral("ComboBox_ImapUsaTls"))->setCurrentIndex(1);
    Clicca(d, QStringLiteral("Button_SalvaAccount"));
  };
  ApriConfigEmail(1);
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("I parametri sono stati salvati")});
  // The typed number is stored as it is, and the index is set beside it from the TLS choice.
  EXPECT_EQ(AccountNumeroPortaSmtp[2], smtp.Porta());
  EXPECT_EQ(AccountPortaSmtp[2], 1);  // the index beside it: STARTTLS, as on 587
  EXPECT_EQ(AccountFileCa[2], ca);
  // The saved copy of the certified account holds them too.
  PaginaAccount copia;
  ASSERT_TRUE(CaricaDatiAccount(PercorsoFileAccount(NomeFileSalvaMail(1)), copia));
  EXPECT_EQ(copia.numeroPortaSmtp, smtp.Porta());
  EXPECT_EQ(copia.fileCa, ca);
  // Kept in the last-used values across a save and a load.
  ASSERT_TRUE(SaveUltima());
  // Both values are wiped between the save and the load, so what is found afterwards can only come
  // from the saved file.
  AccountNumeroPortaSmtp[2] = 0;
  AccountFileCa[2].clear();
  int tentativi = 0;
  ASSERT_TRUE(LoadUltima(QString(), tentativi));
  EXPECT_EQ(AccountNumeroPortaSmtp[2], smtp.Porta());
  EXPECT_EQ(AccountFileCa[2], ca);

  const QString fattura = File(QStringLiteral("IT01234567890_00012.xml"), "<a/>");
  // This test sets neither the test port nor the test authorities file: the port and the trust
  // come from the account alone, so a send that arrives proves both settings are used.
  const EsitoMailDiretta e =
      InviaMailDiretta(MailPec, QStringLiteral("sdi01@pec.fatturapa.it"),
                       QStringLiteral("Invio File"), QStringLiteral("x"), {fattura});
  EXPECT_TRUE(e.inviato) << e.errore.toStdString();
  EXPECT_EQ(smtp.Ricevuti(), 1);
  // The test mailbox has a user of its own (the password is the same).
  const QString utenteSmtp = AccountUtente[2];
  AccountUtente[2] = imap.Utente();
  platform::ClientImap lettore(ContoImapPec(2));
  EXPECT_TRUE(lettore.Connetti()) << lettore.Errore().messaggio.toStdString();

  // Without the provider's authorities neither server is trusted.
  AccountFileCa[2].clear();
  // The client is built anew because the account it was given earlier still named the authorities
  // file.
  platform::ClientImap senzaCa(ContoImapPec(2));
  EXPECT_FALSE(senzaCa.Connetti());
  // The kind of error matters here: a refused login would also make the connection fail, but would
  // say nothing about the certificate.
  EXPECT_EQ(senzaCa.Errore().errore, platform::ErroreMail::CertificatoNonValido)
      << senzaCa.Errore().messaggio.toStdString();
  // The SMTP user returns before the last send, so that the certificate is the only thing wrong
  // with it.
  AccountUtente[2] = utenteSmtp;
  const EsitoMailDiretta rifiutata =
      InviaMailDiretta(MailPec, QStringLiteral("sdi01@pec.fatturapa.it"),
                       QStringLiteral("Invio File"), QStringLiteral("x"), {fattura});
  EXPECT_FALSE(rifiutata.inviato);
  EXPECT_TRUE(rifiutata.errore.contains(QStringLiteral("certificato")))
      << rifiutata.errore.toStdString();
  // Still the one message from before: the refused send delivered nothing.
  EXPECT_EQ(smtp.Ricevuti(), 1);
}

// What cannot be a port or an authorities file is refused on the account page, naming the
// field, and nothing is stored; an account file of the earlier layout (eighteen fields) still
// reads, with the port of its index and no file.
TEST_F(FinestraEmailTest, PortaOFileCaNonValidiSonoRifiutatiEIlFileAccountVecchioSiLegge) {
  // This file exists and can be read but holds no certificate, so its case differs from that of
  // the missing file.
  const QString nonPem = File(QStringLiteral("note.txt"), "non un certificato");
  // The port rows try a number below the range, one above it and a text. The file rows use the
  // valid port 2525, so that only the file can be refused.
  const struct {
    const char* nome;
    const char* porta;
    QString fileCa;
    const char* errore;
  } casi[] = {
      {"porta zero", "0", QString(), "La porta del server SMTP deve essere un numero da 1 a 65535"},
      {"porta grande", "70000", QString(),
       "La porta del server SMTP deve essere un numero da 1 a 65535"},
      {"porta testo", "abc", QString(),
       "La porta del server SMTP deve essere un numero da 1 a 65535"},
      {"file mancante", "2525", DirDati + QStringLiteral("/manca.pem"),
       "Il file dei certificati CA non esiste o non si può leggere"},
      {"file non pem", "2525", nonPem, "Il file dei certificati CA non contiene certificati"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The rows share one list of messages, and each of them must find exactly one.
    porta().messaggi.clear();
    UltimoErrore.clear();
    // Known values go in before the window opens; finding them again after the refused save proves
    // that nothing was stored, not even the valid host typed on the page.
    AccountHostSmtp[1] = QStringLiteral("prima.example");
    AccountNumeroPortaSmtp[1] = 0;
    // The handler is registered again for each row because it types that row's values.
    porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
      Controllo<QRadioButton>(d, QStringLiteral("RadioSmtp"))->setChecked(true);
      Controllo<QComboBox>(d, QStringLiteral("ComboBox_Smtp"))
          ->setEditText(QStringLiteral("smtp.provider.it"));
      Controllo<QComboBox>(d, QStringLiteral("ComboBox_Porta"))
          ->setEditText(QString::fromLatin1(c.porta));
      Scrivi(d, QStringLiteral("Edit_FileCa"), c.fileCa);
      Clicca(d, QStringLiteral("Button_SalvaAccount"));
      // A refused save leaves the window open, so it is closed here; closing must not add a
      // message to the refusal.
      Clicca(d, QStringLiteral("BitBtn_Chiudi"));
    };
    ApriConfigEmail(0);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QString::fromUtf8(c.errore)))
        << porta().messaggi[0].testo.toStdString();
    EXPECT_EQ(AccountHostSmtp[1], QStringLiteral("prima.example"));
    EXPECT_EQ(AccountNumeroPortaSmtp[1], 0);
  }

  // Eighteen fields, as written before: port index 2 ("25"), no CA file.
  const PaginaAccount vecchia = LeggiRigaDatiAccount(
      QStringLiteral("3|smtp.vecchio.it|u|p|a@b.it|A B|1|1|1|2|3|N|S|imap.vecchio.it|993|5|0|1|"));
  EXPECT_EQ(vecchia.hostSmtp, QStringLiteral("smtp.vecchio.it"));
  EXPECT_EQ(vecchia.portaSmtp, 2);
  EXPECT_EQ(vecchia.numeroPortaSmtp, 0);
  // A port number of 0 means none was given, and the index decides: 2 stands for 25.
  EXPECT_EQ(PortaSmtp(vecchia), 25);
  EXPECT_TRUE(vecchia.fileCa.isEmpty());
  EXPECT_EQ(vecchia.imapUsaTls, 1);
  // Twenty fields, read back as written.
  PaginaAccount nuova = vecchia;
  // The TLS choice is set before the port because the index kept beside a port of one's own
  // follows from it: 2465 with TLS from the first byte gives 0, while the STARTTLS account of the
  // test above got 1.
  nuova.smtpUsaTls = 1;
  ImpostaPortaSmtp(nuova, 2465);
  nuova.fileCa = QStringLiteral("/etc/provider/ca.pem");
  const PaginaAccount riletta = LeggiRigaDatiAccount(RigaDatiAccount(nuova));
  EXPECT_EQ(riletta.numeroPortaSmtp, 2465);
  EXPECT_EQ(riletta.portaSmtp, 0);  // TLS from the first byte: as on 465
  EXPECT_EQ(riletta.fileCa, QStringLiteral("/etc/provider/ca.pem"));
  // Writing the account that was read back gives the same line, so no field of the line is lost or
  // changed on the way.
  EXPECT_EQ(RigaDatiAccount(riletta), RigaDatiAccount(nuova));
}

TEST_F(FinestraEmailTest, IlNomeAllegatoSiCommutaEIlModelloSiSalvaSenza) {
  const QString allegato = File(QStringLiteral("Offerta 7.pdf"), "x");
  // The tag is the file name without folder and extension, in brackets after the subject: "Offerta
  // 7.pdf" gives "(Offerta 7)".
  EXPECT_EQ(CommutaNomeAllegato(QStringLiteral("Offerta"), {allegato}),
            QStringLiteral("Offerta (Offerta 7)"));
  // Applying it twice must give the first subject back: a tag already present is removed, not
  // added again.
  EXPECT_EQ(
      CommutaNomeAllegato(CommutaNomeAllegato(QStringLiteral("Offerta"), {allegato}), {allegato}),
      QStringLiteral("Offerta"));
  const QString modello = DirSys + QStringLiteral("/offerta.Tem");
  // The answer for the file dialog that Button_Salva opens, queued before the window is shown.
  porta().fileScelti.push_back(modello);
  EmailNomeAllegatoOk = true;  // "Inserire nell’oggetto il nome allegato": the opening adds the tag
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta (Offerta 7)"));
    Clicca(d, QStringLiteral("Button_NomeAllegato"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta"));
    // The tag is switched on again before saving, so the subject holds it at that moment and the
    // template read back at the end shows that saving leaves it out.
    Clicca(d, QStringLiteral("Button_NomeAllegato"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta (Offerta 7)"));
    Clicca(d, QStringLiteral("Button_Salva"));
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  // Saving a template is not a send, and the window closed with BitBtn_Chiudi gives 0.
  EXPECT_EQ(
      ApriFinestraEmail(QStringLiteral("a@b.it"), QString(), QString(), nullptr, nullptr, 0, false,
                        false, QString(), allegato + u'|', QString(), QStringLiteral("Offerta")),
      0);
  // Read back from the file, not from the window, which still showed the subject with its tag.
  const TestoEmailDoc t = LeggiFileDatiEmail(modello, 0);
  ASSERT_TRUE(t.letto);
  EXPECT_EQ(t.oggetto, QStringLiteral("Offerta"));
}

TEST_F(FinestraEmailTest, UnModelloNonSalvatoVieneSegnalatoConIlFile) {
  // The chosen template's folder does not exist: the write fails and is told.
  const QString modello = DirSys + QStringLiteral("/manca/offerta.Tem");
  // The dialog hands back a path that cannot be written, so the failure comes from the write
  // itself and not from a cancelled choice.
  porta().fileScelti.push_back(modello);
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    Scrivi(d, QStringLiteral("Edit_Oggetto"), QStringLiteral("Offerta"));
    Clicca(d, QStringLiteral("Button_Salva"));
    // A failed save must leave the typed text in the window, so that the person can try another
    // file.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta"));
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  ApriFinestraEmail(QStringLiteral("a@b.it"), QString(), QString(), nullptr, nullptr, 0, false,
                    false, QString(), QString(), QString(), QStringLiteral("Offerta"));
  // The next check reads the last message, which needs a list that is not empty.
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(
      QStringLiteral("Impossibile salvare il testo dell'email nel file ") + modello));
  EXPECT_FALSE(QFile::exists(modello));
}

TEST_F(FinestraEmailTest, UnFileDatiConLaRigaDueVuotaLasciaVuotoIlCc) {
  TestoEmailDoc t;
  t.oggetto = QStringLiteral("Ordine");
  // The flag and the address disagree on purpose: cc holds an address while ccOk is false, and the
  // flag must win. The Ccn pair has its flag set and serves as the counterpart.
  t.ccOk = false;
  t.cc = QStringLiteral("copia@b.it");
  t.ccnOk = true;
  t.ccn = QStringLiteral("nascosta@b.it");
  t.corpo = QStringLiteral("Testo");
  const QString file = DirSys + QStringLiteral("/ordine.Tem");
  ASSERT_TRUE(ScriviFileDatiEmail(file, t));
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    // The Cc box stays empty although the data had an address for it, while the Ccn address and
    // the subject arrive as written.
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Cc"))->text(), QString());
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Ccn"))->text(),
              QStringLiteral("nascosta@b.it"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Ordine"));
    Clicca(d, QStringLiteral("BitBtn_Salta"));
  };
  // Skipping a message gives 1, the same result as sending it, so a caller cannot tell from this
  // value alone that a mail has left.
  EXPECT_EQ(
      ApriFinestraEmail(QStringLiteral("a@b.it"), QStringLiteral("altro@b.it"), QString(), nullptr,
                        nullptr, 0, false, true, file, QString(), QString(), QString()),
      1);
}

TEST_F(FinestraEmailTest, LaPostaAPiuElementiSenzaIndirizziAvvisaENonApre) {
  // Only the archive's name is filled in, so the search finds no address. The call must return 0
  // and show one message, with no handler registered because no window is expected.
  RecArchivio archivio;
  archivio.NOME_ARCH7 = QStringLiteral("Clienti");
  EXPECT_EQ(InviaEmailRicercati(&archivio, true), 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.contains(QStringLiteral("Non vi sono indirizzi email fra ")))
      << porta().messaggi[0].testo.toStdString();
}

}  // namespace
}  // namespace qo
