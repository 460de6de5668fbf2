// The issued e-invoice window driven as a person drives it: phase 1 from the document, the
// closing question only after a change, phases 3 and 4 of a document that is not an
// e-invoice, the automatic filing of notices at opening, the default channel, the phase-5
// clipboard, and the certified mail of the dispatch through the e-mail window with its Cc and
// Bcc to a real server on 127.0.0.1.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/phases/phase_window.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "office/mail/mail_accounts.h"
#include "office/mail/mail_sending.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/mail/smtp_client.h"
#include "support/mail_server.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "writer_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Makes a test invoice the active document, because the window takes its data from the globals and
// not from parameters. A test registers a handler under the window's name, and the handler plays
// the person while the window is open.
class FinestraFasiXml : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso("Archivi");
    DirFattureElettroniche = Percorso("FattureXml");
    for (const QString& d : {DirArchivi, DirFattureElettroniche}) ASSERT_TRUE(QDir().mkpath(d));
    TipoDocAttivo = TipoDocFattura;
    DocumentoAttivo() = test::FatturaDiProva();
    AnnoDocAttivo = 2024;
    // Without extension; the window shows it with ".xml" added.
    TestataDocAttiva.REC.nf_Xml = QStringLiteral("IT00743110157_00007");
    TestataDocAttiva.REC.FatturaPaOk = true;
    // Off, so that opening the window files no notices by itself, except in the test that turns it
    // on.
    ArchiviaNotifichePecOk = false;
    // Channel 0 is a choice already made; -1 would let the opening pick one.
    CanaleTrasmissioneFe = 0;
  }
  // Reads the record again from disk, so a test sees what was saved and not what the window held.
  // It overwrites FasiDocCorrente on the way and returns a copy.
  RecFasiDocXml Registrato() {
    LeggiFasiDocXml(NomeFileFasiDoc(CopiaDocumentoAttivo()));
    return FasiDocCorrente;
  }
  // Asks whether the control would show if the dialog did, so the answer does not depend on the
  // dialog being on screen.
  static bool Visibile(QDialog& d, const char* nome) {
    return Controllo(d, QString::fromLatin1(nome))->isVisibleTo(&d);
  }
};

TEST_F(FinestraFasiXml, SenzaRecordMostraLaFase1DalDocumentoEChiudeSenzaDomande) {
  // Registered before the window is opened, because ApriDatiEmissioneXml comes back after the
  // handler has closed it.
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    EXPECT_TRUE(Controllo<QCheckBox>(d, QStringLiteral("CheckBox_F1"))->isChecked());
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_File1"))->text(),
              QStringLiteral("IT00743110157_00007.xml"));
    EXPECT_FALSE(Controllo<QLineEdit>(d, QStringLiteral("Edit_Num1"))->text().isEmpty());
    EXPECT_FALSE(Controllo<QLineEdit>(d, QStringLiteral("Edit_Data1"))->text().isEmpty());
    // Unchecked phases show no fields; the year folder is the active one.
    EXPECT_FALSE(Visibile(d, "GroupBox_F2"));
    EXPECT_TRUE(Visibile(d, "GroupBox_F1"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Cartella"))->text(), CartellaAnnoXml);
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  // False means that nothing was saved. Showing phase 1 from the document is not a change, so
  // closing neither asks nor leaves a record behind.
  EXPECT_FALSE(ApriDatiEmissioneXml());
  EXPECT_FALSE(QFileInfo::exists(NomeFileFasiDoc(CopiaDocumentoAttivo())));
}

TEST_F(FinestraFasiXml, UnaNotaCambiataChiedeDiSalvareEAnnullaLasciaApertaLaFinestra) {
  int chiusure = 0;
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    // Counts the real closings, to tell a refused one from one that went through.
    QObject::connect(&d, &QDialog::finished, [&] { ++chiusure; });
    auto* nota = Controllo<QLineEdit>(d, QStringLiteral("Edit_Annot"));
    nota->setText(QStringLiteral("Telefonato al cliente"));
    // Setting the text from code does not emit this signal, as leaving the field would, so it is
    // sent by hand for the window to notice the change.
    emit nota->editingFinished();
    // Answer 0 calls off the closing: the window stays open with the note in it, and the next
    // attempt asks again.
    porta().Rispondi(0);  // "Annulla"
    Clicca(d, QStringLiteral("Button_Chiudi"));
    EXPECT_EQ(chiusure, 0);
    // Answer 1 saves and then closes, which makes the call return true.
    porta().Rispondi(1);  // "Si"
    Clicca(d, QStringLiteral("Button_Chiudi"));
    EXPECT_EQ(chiusure, 1);
  };
  EXPECT_TRUE(ApriDatiEmissioneXml());
  const RecFasiDocXml r = Registrato();
  ASSERT_FALSE(r.notifiche.empty());
  EXPECT_EQ(r.notifiche[0].annotazioni, QStringLiteral("Telefonato al cliente"));
  // Two attempts to close, so the question was shown twice.
  EXPECT_EQ(porta().testiMostrati().count(QStringLiteral("Salvare le modifiche")), 2);
}

TEST_F(FinestraFasiXml, UnDocumentoNonElettronicoNascondeLeFasi3e4ESalvaSenza) {
  // With this flag off phases 3 and 4 do not apply: their panels are hidden and saving must not
  // set them, while phase 1 is still recorded.
  TestataDocAttiva.REC.FatturaPaOk = false;
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    EXPECT_FALSE(Visibile(d, "Panel_F3"));
    EXPECT_FALSE(Visibile(d, "Panel_F4"));
    Clicca(d, QStringLiteral("Button_Salva"));
  };
  EXPECT_TRUE(ApriDatiEmissioneXml());
  const RecFasiDocXml r = Registrato();
  EXPECT_TRUE(r.fase1);
  EXPECT_FALSE(r.fase3);
  EXPECT_FALSE(r.fase4);
}

TEST_F(FinestraFasiXml, LArchiviazioneAutomaticaRegistraSubitoLeNotificheDellaCartella) {
  ArchiviaNotifichePecOk = true;
  // Prepares the year folder before the two notices are written into it under the invoice's own
  // name.
  ASSERT_TRUE(PreparaCartellaAnnoXml(DocumentoAttivo().Anno));
  for (const char* n : {"IT00743110157_00007_RC_001.xml", "IT00743110157_00007_NS_002.xml"})
    ASSERT_TRUE(platform::SalvaFileIntero(CartellaAnnoXml + u'/' + QString::fromLatin1(n), "<a/>"));
  QString oggi;
  DataOggiTesto(oggi);
  // Filled inside the handler and checked after the window has closed.
  RecFasiDocXml allApertura;
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    allApertura = Registrato();  // already written, before any button
    auto* griglia = Controllo<platform::Griglia>(d, QStringLiteral("StringGrid_Not"));
    EXPECT_FALSE(griglia->Cella(3, 1).isEmpty());
    Clicca(d, QStringLiteral("Button_Chiudi"));  // nothing changed since: no question
  };
  EXPECT_FALSE(ApriDatiEmissioneXml());
  EXPECT_TRUE(allApertura.fase4);
  int righe = 0;
  for (const RigaNotificaFE& n : allApertura.notifiche) {
    if (n.file.isEmpty()) continue;
    ++righe;
    // The date is the day of filing, not one read from the notice.
    EXPECT_EQ(n.data, oggi);
    // "3" comes from the RC file and "1" from the NS file; the rows may come in either order.
    EXPECT_TRUE(n.esito == u"3" || n.esito == u"1") << n.esito.toStdString();
  }
  EXPECT_EQ(righe, 2);
  // The filing at opening was already written, so it does not count as a pending change, and the
  // call returned false.
  EXPECT_EQ(porta().testiMostrati().count(QStringLiteral("Salvare le modifiche")), 0);
}

TEST_F(FinestraFasiXml, IlCanalePredefinitoNonSceltoSegueIlPortale) {
  // (stored value, portal on, expected)
  const struct {
    int canale;
    bool portale;
    int atteso;
  } casi[] = {{-1, true, 1}, {-1, false, 0}, {0, true, 0}, {3, false, 3}, {40, false, 5}};
  // A stored channel is kept, even 0 with the portal on. Only -1 follows the portal (1 when on, 0
  // when off), and a value past the list is brought back to its last entry: 40 with 6 channels
  // gives 5.
  for (const auto& c : casi) EXPECT_EQ(CanalePredefinitoFasi(c.canale, c.portale, 6), c.atteso) << c.canale;
  CanaleTrasmissioneFe = -1;
  InvioSdiPortaleOk = true;
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QComboBox>(d, QStringLiteral("ComboBox_Canale"))->currentText(),
              QStringLiteral("Invio tramite portale web"));
    Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  ApriDatiEmissioneXml();
  // The channel worked out at opening is stored back, so it is no longer -1 afterwards.
  EXPECT_EQ(CanaleTrasmissioneFe, 1);
  // SetUp does not reset this global, so the test puts it back for those that follow.
  InvioSdiPortaleOk = false;
}

TEST_F(FinestraFasiXml, IncollaCompareSoloDopoUnaCopiaDellaFase5) {
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) {
    EXPECT_FALSE(Visibile(d, "Button_Incolla5"));
    EXPECT_FALSE(Visibile(d, "Button_Copia5"));
    // A click and not setChecked, so that the window reacts as it does to a person.
    Controllo<QCheckBox>(d, QStringLiteral("CheckBox_F5"))->click();
    Controllo<QLineEdit>(d, QStringLiteral("Edit_Data5"))->setText(QStringLiteral("02/02/2024"));
    Controllo<QLineEdit>(d, QStringLiteral("Edit_File5"))->setText(QStringLiteral("marca.tsr"));
    EXPECT_TRUE(Visibile(d, "Button_Copia5"));
    Clicca(d, QStringLiteral("Button_Copia5"));
    EXPECT_TRUE(Visibile(d, "Button_Incolla5"));
    // Emptied so that the date seen after the paste can come from the copied data alone.
    Controllo<QLineEdit>(d, QStringLiteral("Edit_Data5"))->clear();
    Clicca(d, QStringLiteral("Button_Incolla5"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_Data5"))->text(), QStringLiteral("02/02/2024"));
    Clicca(d, QStringLiteral("Button_Salva"));
  };
  EXPECT_TRUE(ApriDatiEmissioneXml());
  const RecFasiDocXml r = Registrato();
  EXPECT_TRUE(r.fase5);
  EXPECT_EQ(r.fileFase5, QStringLiteral("marca.tsr"));
}

TEST_F(FinestraFasiXml, UnRecordCheNonSiScriveNonRisultaSalvato) {
  // A folder where the record should be: the write fails as on a full disk.
  const QString percorso = CaricaFasiDoc(CopiaDocumentoAttivo());
  // The folder takes the record's own path, which makes opening the file for writing fail.
  ASSERT_TRUE(QDir().mkpath(percorso));
  porta().gestori[QStringLiteral("FormConXml")] = [&](QDialog& d) { Clicca(d, QStringLiteral("Button_Salva")); };
  // The button was pressed, yet the result is false: it tells whether the record was written, not
  // which button closed the window.
  EXPECT_FALSE(ApriDatiEmissioneXml());
  EXPECT_TRUE(porta().testiMostrati().join(u'|').contains(QStringLiteral("Nella scrittura del file")));
}

TEST_F(FinestraFasiXml, LaPecDellaFatturaPassaDallaFinestraEmailConCopiaENascosta) {
  test::ServerPostaTest server(QStringLiteral("starttls"));
  QO_SALTA_SENZA_SERVER_POSTA(server);
  // The account is spread over parallel arrays, and its values all stand at index 2.
  AccountTipoInvio[2] = 3;
  AccountHostSmtp[2] = QStringLiteral("127.0.0.1");
  AccountUtente[2] = server.Utente();
  // The password is stored masked, so the plain one has to pass through the same function first.
  AccountPassword[2] = MascheraPassword(server.Password());
  AccountIndirizzo[2] = QStringLiteral("fatture@pec.ufficio.it");
  AccountUsaTls[2] = 0;
  // The test server's certificate is given as the authority to check against; without it the TLS
  // connection could not be verified.
  platform::ImpostaFileCaMail(server.FileCertificato());
  ImpostaPortaSmtpProva(server.Porta());
  PecCcOk = true;
  // The blank inside the address is deliberate: the recipient list below has it without.
  PecCc = QStringLiteral("archivio @pec.ufficio.it");
  PecCcnOk = true;
  PecCcn = QStringLiteral("titolare@pec.ufficio.it");
  ASSERT_TRUE(PreparaCartellaAnnoXml(DocumentoAttivo().Anno));
  const QString xml = CartellaAnnoXml + QStringLiteral("/IT00743110157_00007.xml");
  ASSERT_TRUE(platform::SalvaFileIntero(xml, "<?xml version=\"1.0\"?><a/>"));
  ParametriF23Xml p;
  p.invioPosta = true;
  p.indirizzoPecSdi = QStringLiteral("sdi01@pec.fatturapa.it");
  // Replaces the check on the XML with one that answers yes, so the dispatch goes on to the mail
  // window.
  ServiziFinestraFEInstallati().VerificaModificaDopoXml = [](const QString&) { return true; };
  porta().gestori[QStringLiteral("TFormEmail")] = [&](QDialog& d) {
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit_A"))->text(), QStringLiteral("sdi01@pec.fatturapa.it"));
    Clicca(d, QStringLiteral("BitBtn_Invia"));
  };
  ASSERT_TRUE(InviaFaseTrasmissione(CopiaDocumentoAttivo(), p, xml));
  ASSERT_EQ(server.Ricevuti(), 1);
  // These are the recipients given to the server in the SMTP dialogue. The Bcc has to be looked
  // for here, as it does not belong in the headers of the message.
  const QJsonArray a = server.Leggi(1)[u"rcpt_tos"].toArray();
  QStringList destinatari;
  for (const auto& v : a) destinatari << v.toString();
  // Sorted because the order in which the recipients are sent does not matter.
  destinatari.sort();
  EXPECT_EQ(destinatari, (QStringList{QStringLiteral("archivio@pec.ufficio.it"), QStringLiteral("sdi01@pec.fatturapa.it"),
                                      QStringLiteral("titolare@pec.ufficio.it")}));
  // Phase 3 is already on disk when the dispatch returns; the phase window was not opened.
  EXPECT_TRUE(Registrato().fase3);
}

}  // namespace
}  // namespace qo
