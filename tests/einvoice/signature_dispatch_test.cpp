// Signature and dispatch of an issued e-invoice: the settings file, the signing program
// started and the signed file archived as phase 2, and the certified mail to the exchange
// system, whose phase 3 is recorded only when the mail layer accepted the mail or the person
// confirms a send made outside the program.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/phases/signature_dispatch_window.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

// Each test starts from an invoice that already has its XML on disk and phase 1 recorded, so
// signing and sending can be tried straight away. Saving the document and sending the mail are
// replaced by lambdas that note the calls in salvataggi_ and mail_, so a test sees what would have
// left the program.
class FirmaInvioXml : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = Percorso("Archivi");
    DirFattureElettroniche = Percorso("FattureXml");
    for (const QString& d : {DirArchivi, DirFattureElettroniche}) ASSERT_TRUE(QDir().mkpath(d));
    TipoDocAttivo = TipoDocFattura;
    DocumentoAttivo() = test::FatturaDiProva();
    AnnoDocAttivo = 2024;
    TestataDocAttiva.REC.nf_Xml = QStringLiteral("IT00743110157_00007");
    ASSERT_TRUE(PreparaCartellaAnnoXml(DocumentoAttivo().Anno));
    // The XML is written directly under DirFattureElettroniche, while the sending test expects the
    // attachment under Anno_2024: the mail must carry the year folder's path, not this one.
    xml_ = DirFattureElettroniche + QStringLiteral("/IT00743110157_00007.xml");
    ASSERT_TRUE(platform::SalvaFileIntero(xml_, "<?xml version=\"1.0\"?><a/>"));
    RegistraFase1Xml(CopiaDocumentoAttivo(), xml_, QStringLiteral("Fat_7_2024"), true);
    ServiziFinestraFEInstallati().SalvaDocumento = [this](Documento&) {
      ++salvataggi_;
      return true;
    };
    // The lambda reads esito_ when a mail is sent, so a test can change the outcome between two
    // sends without installing the service again.
    ServizioInvioPecFE() = [this](const MailPecFE& m) {
      mail_.push_back(m);
      return esito_;
    };
  }
  // Reads the phase record from its file again before answering, so the result reflects what was
  // stored and not what an earlier call left in memory. It also refills FasiDocCorrente, which the
  // caller may then inspect for other fields such as canale.
  bool Fase3() {
    LeggiFasiDocXml(NomeFileFasiDoc(CopiaDocumentoAttivo()));
    return FasiDocCorrente.fase3;
  }
  QString xml_;
  int salvataggi_ = 0;
  std::vector<MailPecFE> mail_;
  // This default lets phase 3 be recorded. The mail error test replaces it with {false, false,
  // text} and {true, true, text}, and both prevent the recording.
  EsitoMailFE esito_{true, false, QString()};
};

TEST(ParametriFirmaInvio, RigheDelFileEImpostazioni) {
  ParametriF23Xml p;
  p.firmaProgramma = false;
  p.firmaLink = true;
  // The trailing tab is there to be dropped: the written line ends at the slash, so p must lose
  // its tab below before it can equal the values read back.
  p.linkFirma = QStringLiteral("https://firma.example/\t");
  p.indirizzoPecSdi = QStringLiteral("sdi01@pec.fatturapa.it");
  const QStringList righe = RigheParametriF23Xml(p);
  ASSERT_EQ(righe.size(), 12);
  EXPECT_EQ(righe[0], "");
  EXPECT_EQ(righe[1], "1");
  EXPECT_EQ(righe[5], "https://firma.example/");
  EXPECT_EQ(righe[11], "1");
  ParametriF23Xml letto = LeggiRigheParametriF23Xml(righe);
  p.linkFirma = QStringLiteral("https://firma.example/");
  EXPECT_EQ(letto, p);
  EXPECT_TRUE(FirmaImpostata(p));
  // Choosing to sign through a link is not enough: with firmaLink true and linkFirma empty,
  // signing counts as not configured.
  p.linkFirma.clear();
  EXPECT_FALSE(FirmaImpostata(p));
  // Only "1" is true; a short file leaves the rest at their defaults.
  letto = LeggiRigheParametriF23Xml({"S", "1"});
  EXPECT_FALSE(letto.firmaProgramma);
  EXPECT_TRUE(letto.firmaLink);
  EXPECT_TRUE(letto.invioPosta);
  ParametriF23Xml nessuno;
  nessuno.invioPosta = false;
  EXPECT_FALSE(InvioImpostato(nessuno));

  // The series suffix is added only when the number lacks it: "12" with "/B" becomes 12/B, and
  // "12/B" stays 12/B instead of turning into 12/B/B.
  EXPECT_EQ(OggettoMailFE("12", "/B", 2024), "Invio Fattura Elettronica N. 12/B-2024");
  EXPECT_EQ(OggettoMailFE("12/B", "/B", 2024), "Invio Fattura Elettronica N. 12/B-2024");
}

// An accepted mail must leave its mark in two places: phase 3 in the phase record, and bit 0x08 of
// StampatoDoc3 in the document header, with a single save of the document.
TEST_F(FirmaInvioXml, LaPecAccettataRegistraLaFase3EContrassegnaIlDocumento) {
  InviaXmlDoc(DocumentoAttivoInSerie());
  ASSERT_EQ(mail_.size(), 1u);
  EXPECT_EQ(mail_[0].destinatario, IndirizzoPecSdiPredefinito);
  EXPECT_EQ(mail_[0].oggetto, "Invio Fattura Elettronica N. 7-2024");
  ASSERT_EQ(mail_[0].allegati.size(), 1);
  EXPECT_TRUE(mail_[0].allegati[0].endsWith("Anno_2024/IT00743110157_00007.xml"));
  EXPECT_TRUE(Fase3());
  EXPECT_EQ(FasiDocCorrente.canale, 0);
  EXPECT_NE(TestataDocAttiva.REC.StampatoDoc3 & 0x08, 0);
  EXPECT_EQ(salvataggi_, 1);
  // Sent again only when the person says so.
  porta().Rispondi(2);
  InviaXmlDoc(DocumentoAttivoInSerie());
  EXPECT_EQ(mail_.size(), 1u);
  EXPECT_TRUE(porta().messaggi.back().testo.endsWith("risulta già inviato. Lo invio di nuovo"));
}

// Two outcomes must count as not sent: a plain refusal, and one whose first flag is true but which
// also reports an error. In both, phase 3 and the 0x08 bit stay unset and the person sees the mail
// layer's message.
TEST_F(FirmaInvioXml, UnErroreDellaPostaNonRegistraNullaComeInviato) {
  struct Caso {
    const char* nome;
    EsitoMailFE esito;
  };
  for (const Caso& c : {Caso{"rifiutata", {false, false, "Destinatario rifiutato"}},
                        Caso{"inviata con errore", {true, true, "Connessione chiusa"}}}) {
    SCOPED_TRACE(c.nome);
    esito_ = c.esito;
    porta().messaggi.clear();
    InviaXmlDoc(DocumentoAttivoInSerie());
    EXPECT_FALSE(Fase3());
    EXPECT_EQ(TestataDocAttiva.REC.StampatoDoc3 & 0x08, 0);
    ASSERT_FALSE(porta().messaggi.empty());
    EXPECT_TRUE(porta().messaggi.back().testo.contains(QString::fromUtf8(c.esito.messaggio.toUtf8())));
  }
  // The default route opens the e-mail window; closed without sending, nothing is recorded.
  AzzeraStatoFirmaInvio();
  porta().messaggi.clear();
  // The handler acts on the e-mail window in the person's place and only presses close, so
  // InviaXmlDoc gets control back without a mail sent.
  porta().gestori[QStringLiteral("TFormEmail")] = [](QDialog& d) { Clicca(d, QStringLiteral("BitBtn_Chiudi")); };
  InviaXmlDoc(DocumentoAttivoInSerie());
  EXPECT_FALSE(Fase3());
  EXPECT_EQ(TestataDocAttiva.REC.StampatoDoc3 & 0x08, 0);
}

// The refusal is tried first because a confirmation records phase 3, after which the unchanged
// state could no longer be observed. Answer 2 is no and answer 1 is yes; the return value follows
// the answer.
TEST_F(FirmaInvioXml, UnInvioFattoFuoriSiRegistraSoloSeConfermato) {
  porta().Rispondi(2);
  EXPECT_FALSE(AggiornaFaseTrasmissione(CopiaDocumentoAttivo(), false));
  EXPECT_FALSE(Fase3());
  porta().Rispondi(1);
  EXPECT_TRUE(AggiornaFaseTrasmissione(CopiaDocumentoAttivo(), false));
  EXPECT_TRUE(Fase3());
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("è stata aggiornata"));
}

// /bin/true ends at once and signs nothing, so the signed file is prepared beforehand and handed
// over through the queued file choice. What is tested is the path around the signer: start the
// program, enable archiving, store the chosen file, record phase 2.
TEST_F(FirmaInvioXml, FirmaConIlProgrammaEArchiviazioneDelFileFirmato) {
  ParametriF23Xml p;
  p.programmaFirma = QStringLiteral("/bin/true");
  ASSERT_TRUE(SalvaParametriF23Xml(p));
  const QString firmato = Percorso("IT00743110157_00007.xml.p7m");
  ASSERT_TRUE(platform::SalvaFileIntero(firmato, "firmato"));
  porta().fileScelti.push_back(firmato);
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    EXPECT_TRUE(Controllo<QLineEdit>(f, "Edit_File2")->text().endsWith("IT00743110157_00007.xml"));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Archivia")->isEnabled());
    Clicca(f, "Button_Firma");
    EXPECT_TRUE(Controllo<QWidget>(f, "Button_Archivia")->isEnabled());
    Clicca(f, "Button_Archivia");
    EXPECT_TRUE(Controllo<QLineEdit>(f, "Edit_File3")->text().endsWith("IT00743110157_00007.xml.p7m"));
    Clicca(f, "BitBtn_Chiudi");
  };
  EXPECT_TRUE(ApriFirmaInvioXml(1));
  LeggiFasiDocXml(NomeFileFasiDoc(CopiaDocumentoAttivo()));
  EXPECT_TRUE(FasiDocCorrente.fase2);
  EXPECT_EQ(FasiDocCorrente.fileFirmato, "IT00743110157_00007.xml.p7m");
  EXPECT_FALSE(FasiDocCorrente.fase3);
  EXPECT_TRUE(QFile::exists(CartellaAnnoXml + QStringLiteral("/IT00743110157_00007.xml.p7m")));
}

TEST_F(FirmaInvioXml, LaParametrizzazioneSalvaIlFileEChiude) {
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    // isVisibleTo asks whether the button would show if the form did, so a hidden button is told
    // apart from a form not yet on screen.
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Abilita")->isVisibleTo(&f));
    test::Scrivi(f, "Edit_pgm2", "/opt/firma/firma.exe");
    // The picker: cancelling keeps the typed program, a choice replaces it.
    Clicca(f, "Button_pgm2");
    EXPECT_EQ(Controllo<QLineEdit>(f, "Edit_pgm2")->text(), "/opt/firma/firma.exe");
    porta().fileScelti.push_back("/opt/firma/FirmaOk.exe");
    Clicca(f, "Button_pgm2");
    // No click on BitBtn_Chiudi follows: saving is expected to close the form by itself.
    Clicca(f, "Button_Salva");
  };
  ApriFirmaInvioXml(6);
  EXPECT_EQ(porta().fileChiesti.count("Programma da utilizzare per la firma digitale"), 2);
  const ParametriF23Xml p = CaricaParametriF23Xml();
  EXPECT_EQ(p.programmaFirma, "/opt/firma/FirmaOk.exe");
  EXPECT_TRUE(FirmaImpostataOk);
}

TEST_F(FirmaInvioXml, LIndiceDiConservazioneSiFirmaESiMarcaConIlLink) {
  ParametriF23Xml par = CaricaParametriF23Xml();
  par.marcaturaLink = true;
  par.linkMarcatura = "https://marca.example/tsa";
  SalvaParametriF23Xml(par);
  NomeIndiceConservazioneF23 = "IndicePdA_2024.xml";
  QStringList aperti;
  // Catches the link instead of opening a browser; returning true reports it as opened.
  platform::ImpostaApriConProgrammaAssociato([&](const QUrl& u) {
    aperti << u.toString();
    return true;
  });
  // Mode 4: the index is the file to sign, no document groups.
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    EXPECT_TRUE(f.windowTitle().startsWith("Firma digitale del'Indice PdA IndicePdA_2024.xml"));
    EXPECT_EQ(Controllo<QLineEdit>(f, "Edit_File2")->text(), "IndicePdA_2024.xml");
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Marca")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Archivia")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Visualizza")->isVisibleTo(&f));
    Clicca(f, "BitBtn_Chiudi");
  };
  ApriFirmaInvioXml(4);
  // Mode 5: the time-stamp page and its link.
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    EXPECT_TRUE(f.windowTitle().startsWith("Fase 5 - Marcatura Temporale del'Indice PdA IndicePdA_2024.xml"));
    EXPECT_TRUE(Controllo<QWidget>(f, "Button_Marca")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Invio")->isVisibleTo(&f));
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Firma")->isVisibleTo(&f));
    Clicca(f, "Button_Marca");
    Clicca(f, "BitBtn_Chiudi");
  };
  ApriFirmaInvioXml(5);
  // One entry in total: mode 4 opened nothing and mode 5 opened the time-stamp link once.
  EXPECT_EQ(aperti, QStringList{"https://marca.example/tsa"});
  // The hook captured the local list aperti by reference, so it must be removed before the list
  // goes out of scope.
  platform::ImpostaApriConProgrammaAssociato(nullptr);
}

TEST_F(FirmaInvioXml, ContabilizzaEParametriDellAccountDallaPaginaDiInvio) {
  int contabilizzata = -1;
  int parametri = 0;
  ServiziFinestraFEInstallati().ContabilizzaFattura = [&](const Documento& d) {
    contabilizzata = d.Numero;
  };
  ServiziFinestraFEInstallati().ParametriAccountPec = [&] { ++parametri; };
  TestataDocAttiva.REC.ScaricatoMag = 0;
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    ASSERT_TRUE(Controllo<QWidget>(f, "Button_Cont")->isVisibleTo(&f));
    EXPECT_TRUE(Controllo<QWidget>(f, "Button_ParAcc")->isVisibleTo(&f));
    Clicca(f, "Button_Cont");
    Clicca(f, "Button_ParAcc");
    Clicca(f, "BitBtn_Chiudi");
  };
  ApriFirmaInvioXml(2);
  EXPECT_EQ(contabilizzata, NumDocAttivo);
  EXPECT_EQ(parametri, 1);
  // A posted invoice offers no "Contabilizza".
  TestataDocAttiva.REC.ScaricatoMag = 1;
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    EXPECT_FALSE(Controllo<QWidget>(f, "Button_Cont")->isVisibleTo(&f));
    Clicca(f, "BitBtn_Chiudi");
  };
  ApriFirmaInvioXml(2);
}

TEST_F(FirmaInvioXml, UnIndirizzoSdiCambiatoDiventaQuelloCondivisoAllaChiusura) {
  porta().gestori["FormF23Xml"] = [&](QDialog& f) {
    Clicca(f, "Button_Abilita");
    test::Scrivi(f, "Edit_MailSDI", "sdi27@pec.fatturapa.it");
    Clicca(f, "BitBtn_Chiudi");
  };
  ApriFirmaInvioXml(2);
  EXPECT_EQ(IndirizzoPecSdi, "sdi27@pec.fatturapa.it");
  // Emptied so that the next check can pass only if LoadMulti brings the address back from the
  // stored settings.
  IndirizzoPecSdi.clear();
  LoadMulti();
  EXPECT_EQ(IndirizzoPecSdi, "sdi27@pec.fatturapa.it");
}

}  // namespace
}  // namespace qo
