// The e-mail window driven as a person drives it: the account page opened from the settings
// stores the account; a message sent with "Invia" reaches a real server on 127.0.0.1; the
// attachment-name tag, the templates and the mail-data file's Cc flag.

#include "office/mail/mail_window.h"

#include "documents/store/texts/document_mail_texts.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "office/mail/mail_accounts.h"
#include "office/office_windows.h"
#include "registry/archive/archive_context.h"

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
  bool vista = false;
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    vista = true;
    auto* pagine = Controllo<QTabWidget>(d, QStringLiteral("PageControl1"));
    EXPECT_EQ(pagine->indexOf(Controllo(d, QStringLiteral("TabInvio"))), -1);
    EXPECT_FALSE(Controllo(d, QStringLiteral("BitBtn_Invia"))->isVisibleTo(&d));
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox_Modifica"))->isChecked());
    EXPECT_EQ(d.windowTitle().contains(QStringLiteral("Posta Elettronica Certificata (pec)")),
              true);
    Controllo<QRadioButton>(d, QStringLiteral("RadioSmtp"))->setChecked(true);
    Scrivi(d, QStringLiteral("Edit_Mail"), QStringLiteral("studio.bianchi@legalmail.it"));
    Clicca(d, QStringLiteral("Button_Completa"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Nome"))->text(),
              QStringLiteral("Studio Bianchi"));
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Smtp"))->currentText(),
              QStringLiteral("sendm.cert.legalmail.it"));
    Scrivi(d, QStringLiteral("Edit_Password"), QStringLiteral("Segreta1"));
    Clicca(d, QStringLiteral("Button_SalvaAccount"));
  };
  ApriConfigEmail(1);
  EXPECT_TRUE(vista);
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("I parametri sono stati salvati")});
  EXPECT_EQ(AccountTipoInvio[2], 3);
  EXPECT_EQ(AccountHostSmtp[2], QStringLiteral("sendm.cert.legalmail.it"));
  EXPECT_EQ(AccountPortaSmtp[2], 0);
  EXPECT_EQ(AccountUtente[2], QStringLiteral("studio.bianchi@legalmail.it"));
  EXPECT_EQ(MascheraPassword(AccountPassword[2]), QStringLiteral("Segreta1"));
  EXPECT_EQ(AccountPecLettura[2], QStringLiteral("mbox.cert.legalmail.it"));
  // The saved copy of the certified account, read back.
  PaginaAccount copia;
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
  ImpostaPortaSmtpProva(server.Porta());
  QByteArray pdf("%PDF-1.4\n");
  pdf += QByteArray(20000, '\xA7');
  const QString allegato = File(QStringLiteral("Fattura 12.pdf"), pdf);
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QListWidget>(d, QStringLiteral("ListBox_Allegati"))->count(), 1);
    Scrivi(d, QStringLiteral("Edit_Oggetto"), QStringLiteral("La sua fattura"));
    Clicca(d, QStringLiteral("BitBtn_Invia"));
  };
  InvioMailSenzaErrori = true;
  const int r = ApriFinestraEmail(QStringLiteral("cliente@prova.it"), QString(), QString(), nullptr,
                                  nullptr, 0, false, false, QString(), allegato + u'|',
                                  QStringLiteral("Buongiorno"), QString());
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

TEST_F(FinestraEmailTest, IlNomeAllegatoSiCommutaEIlModelloSiSalvaSenza) {
  const QString allegato = File(QStringLiteral("Offerta 7.pdf"), "x");
  EXPECT_EQ(CommutaNomeAllegato(QStringLiteral("Offerta"), {allegato}),
            QStringLiteral("Offerta (Offerta 7)"));
  EXPECT_EQ(
      CommutaNomeAllegato(CommutaNomeAllegato(QStringLiteral("Offerta"), {allegato}), {allegato}),
      QStringLiteral("Offerta"));
  const QString modello = DirSys + QStringLiteral("/offerta.Tem");
  porta().fileScelti.push_back(modello);
  EmailNomeAllegatoOk = true;  // "Inserire nell’oggetto il nome allegato": the opening adds the tag
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta (Offerta 7)"));
    Clicca(d, QStringLiteral("Button_NomeAllegato"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta"));
    Clicca(d, QStringLiteral("Button_NomeAllegato"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Offerta (Offerta 7)"));
    Clicca(d, QStringLiteral("Button_Salva"));
    Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_EQ(
      ApriFinestraEmail(QStringLiteral("a@b.it"), QString(), QString(), nullptr, nullptr, 0, false,
                        false, QString(), allegato + u'|', QString(), QStringLiteral("Offerta")),
      0);
  const TestoEmailDoc t = LeggiFileDatiEmail(modello, 0);
  ASSERT_TRUE(t.letto);
  EXPECT_EQ(t.oggetto, QStringLiteral("Offerta"));
}

TEST_F(FinestraEmailTest, UnFileDatiConLaRigaDueVuotaLasciaVuotoIlCc) {
  TestoEmailDoc t;
  t.oggetto = QStringLiteral("Ordine");
  t.ccOk = false;
  t.cc = QStringLiteral("copia@b.it");
  t.ccnOk = true;
  t.ccn = QStringLiteral("nascosta@b.it");
  t.corpo = QStringLiteral("Testo");
  const QString file = DirSys + QStringLiteral("/ordine.Tem");
  ASSERT_TRUE(ScriviFileDatiEmail(file, t));
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Cc"))->text(), QString());
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Ccn"))->text(),
              QStringLiteral("nascosta@b.it"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Ordine"));
    Clicca(d, QStringLiteral("BitBtn_Salta"));
  };
  EXPECT_EQ(
      ApriFinestraEmail(QStringLiteral("a@b.it"), QStringLiteral("altro@b.it"), QString(), nullptr,
                        nullptr, 0, false, true, file, QString(), QString(), QString()),
      1);
}

TEST_F(FinestraEmailTest, LaPostaAPiuElementiSenzaIndirizziAvvisaENonApre) {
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
