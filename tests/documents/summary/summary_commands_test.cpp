/*
 * Checks two functions that work on plain values: one turns a summary's state into a set of
 * command flags, the other turns a row's phase cell into label text. The command tests start from
 * a filled state, change only the fields a case is about, and compare the flags returned. Most
 * cases switch on every other reason for a command, so that a lost flag can come only from the
 * field under test. The label test passes its own lookup function in place of real tables.
 */
#include "document_summaries/summary_commands.h"
#include "document_summaries/summary_options.h"

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

// The electronic-documents summary of sales invoices, archiving sub-mode, on a document row
// with "Dettaglio" in front: the state where "Archiviazione" is offered.
StatoComandiRiepilogo ArchiviazioneVendite() {
  // Archiving is offered here, but with action 3 and no configured step neither sending nor
  // signing is. The cases below count on that: each adds the one reason it wants to test.
  StatoComandiRiepilogo s;
  s.Tipo = 1;
  s.Modo = RiepilogoElettronici;
  s.AzioneFE = 3;
  s.SottoModoFE = 0;
  s.Pagina = 1;
  s.RigaDentro = true;
  s.RigaConNumero = true;
  s.DettaglioAttivo = true;
  s.FeFirma = true;
  s.FeInvioPec = true;
  return s;
}

// Sending needs its option plus either action 2 or a configured sending step; signing needs its
// option plus either action 1 or a configured signing step. Both also need the state in which
// archiving is offered, and sales invoices.
TEST(RiepilogoComandiTest, FirmaEInvioPecSeguonoOpzioniAzioneEPassiConfigurati) {
  struct Caso {
    const char* nome;
    std::function<void(StatoComandiRiepilogo&)> imposta;
    bool archiviazione, pec, firma;
  };
  const Caso casi[] = {
      {"archiviazione senza passi configurati", [](StatoComandiRiepilogo&) {}, true, false, false},
      {"aperto per l'invio tramite pec", [](StatoComandiRiepilogo& s) { s.AzioneFE = 2; }, true,
       true, false},
      {"aperto per la firma", [](StatoComandiRiepilogo& s) { s.AzioneFE = 1; }, true, false, true},
      {"invio configurato", [](StatoComandiRiepilogo& s) { s.InvioConfigurato = true; }, true,
       true, false},
      {"firma configurata", [](StatoComandiRiepilogo& s) { s.FirmaConfigurata = true; }, true,
       false, true},
      {"entrambi configurati",
       [](StatoComandiRiepilogo& s) { s.InvioConfigurato = s.FirmaConfigurata = true; }, true,
       true, true},
      {"opzione pec spenta",
       [](StatoComandiRiepilogo& s) {
         // Both reasons for offering the sending are present, so only the option switched off can
         // explain its absence. Archiving does not depend on that option and stays.
         s.AzioneFE = 2;
         s.InvioConfigurato = true;
         s.FeInvioPec = false;
       },
       true, false, false},
      {"opzione firma spenta",
       [](StatoComandiRiepilogo& s) {
         s.AzioneFE = 1;
         s.FirmaConfigurata = true;
         s.FeFirma = false;
       },
       true, false, false},
      {"fatture di acquisto",
       [](StatoComandiRiepilogo& s) {
         // For type 5 the configured steps count for nothing, yet archiving is still offered.
         s.Tipo = 5;
         s.InvioConfigurato = s.FirmaConfigurata = true;
       },
       true, false, false},
      {"sotto-modo commercialista",
       [](StatoComandiRiepilogo& s) {
         s.SottoModoFE = 1;
         s.InvioConfigurato = s.FirmaConfigurata = true;
       },
       false, false, false},
      {"pagina Note in basso",
       [](StatoComandiRiepilogo& s) {
         // From here on the action or the configured steps would offer a command, and one missing
         // condition takes away all three flags, archiving included.
         s.DettaglioAttivo = false;
         s.AzioneFE = 2;
       },
       false, false, false},
      {"riga senza numero",
       [](StatoComandiRiepilogo& s) {
         s.RigaConNumero = false;
         s.AzioneFE = 1;
       },
       false, false, false},
      {"nessuna riga corrente",
       [](StatoComandiRiepilogo& s) {
         s.RigaDentro = false;
         s.AzioneFE = 1;
       },
       false, false, false},
      {"pagina Totali",
       [](StatoComandiRiepilogo& s) {
         s.Pagina = 2;
         s.AzioneFE = 2;
       },
       false, false, false},
      {"riepilogo dei documenti",
       [](StatoComandiRiepilogo& s) {
         s.Modo = RiepilogoDocumenti;
         s.InvioConfigurato = s.FirmaConfigurata = true;
       },
       false, false, false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // A fresh state for each case keeps one case's changes out of the next.
    StatoComandiRiepilogo s = ArchiviazioneVendite();
    caso.imposta(s);
    const ComandiRiepilogo c = CalcolaComandiRiepilogo(s);
    EXPECT_EQ(c.Button_Arch, caso.archiviazione);
    EXPECT_EQ(c.Button_pec, caso.pec);
    EXPECT_EQ(c.Button_Firma, caso.firma);
    // "Raggruppa" makes room for "Firma digitale"; it belongs to the document summary only.
    EXPECT_FALSE(c.Button_Raggr && c.Button_Firma);
  }
}

TEST(RiepilogoComandiTest, ComandiDelDocumentoPerModoTipoEFasi) {
  StatoComandiRiepilogo elettronici = ArchiviazioneVendite();
  elettronici.AzioneFE = 2;
  ComandiRiepilogo c = CalcolaComandiRiepilogo(elettronici);
  // Among the electronic documents there is no posting and no opening of the document.
  EXPECT_FALSE(c.Button_ScarDoc);
  EXPECT_FALSE(c.Button_VisDoc);
  EXPECT_TRUE(c.ArchiviazioneFE1);

  // Only four fields are set; the rest keep the struct's defaults, so these expectations also
  // depend on those defaults.
  StatoComandiRiepilogo ddt;
  ddt.Tipo = 2;
  ddt.Modo = RiepilogoDocumenti;
  ddt.RigaDentro = ddt.RigaConNumero = true;
  c = CalcolaComandiRiepilogo(ddt);
  EXPECT_TRUE(c.Button_StDoc);
  EXPECT_FALSE(c.Button_ScarDoc);  // posting is offered on sales invoices only
  EXPECT_TRUE(c.Button_Tr);
  EXPECT_FALSE(c.Button_Ev);
  EXPECT_TRUE(c.GroupBox_Trasf);
  EXPECT_TRUE(c.Duplica1Abilitato);
  EXPECT_FALSE(c.Cancellagliaggiornamenti1);  // a sales delivery note has no updates of its own
  EXPECT_FALSE(c.ArchiviazioneFE1);

  // Copied from the delivery note, so the type and the collections flag alone account for the
  // commands that appear.
  StatoComandiRiepilogo fatture = ddt;
  fatture.Tipo = 1;
  fatture.Incassi = true;
  c = CalcolaComandiRiepilogo(fatture);
  EXPECT_TRUE(c.Button_ScarDoc);
  EXPECT_TRUE(c.RadioButton_2cCont);
  EXPECT_TRUE(c.Cancellagliaggiornamenti1);
  EXPECT_TRUE(c.RegistraIncassoPagamento1);
  EXPECT_TRUE(c.RegistraIncassoAbilitato);
  fatture.Segno1Riga = true;  // already collected
  EXPECT_FALSE(CalcolaComandiRiepilogo(fatture).RegistraIncassoAbilitato);

  // The empty rows under the list: the row commands are not offered.
  StatoComandiRiepilogo vuota = ddt;
  // The row is still inside the grid but carries no number. That is enough to drop the row
  // commands, while the command on all rows stays.
  vuota.RigaConNumero = false;
  c = CalcolaComandiRiepilogo(vuota);
  EXPECT_FALSE(c.Button_StDoc);
  EXPECT_FALSE(c.Duplica1Abilitato);
  EXPECT_TRUE(c.TuttiAbilitati);

  // Processing phases: with one series and the commission settlement, no "Tipo" and "Fase";
  // the phase label belongs to the working phases only.
  StatoComandiRiepilogo fasi = ddt;
  // Value 3 shows the group without label or buttons; value 2 adds the label and the first button;
  // the second button also needs more than one series.
  fasi.GestioneFasi = 3;
  c = CalcolaComandiRiepilogo(fasi);
  EXPECT_TRUE(c.GroupBox_Fasi);
  EXPECT_FALSE(c.Label_Fasi);
  EXPECT_FALSE(c.Button_Fasia);
  EXPECT_FALSE(c.Button_Fasib);
  fasi.GestioneFasi = 2;
  c = CalcolaComandiRiepilogo(fasi);
  EXPECT_TRUE(c.Label_Fasi);
  EXPECT_TRUE(c.Button_Fasia);
  EXPECT_FALSE(c.Button_Fasib);
  fasi.PiuSerie = true;
  EXPECT_TRUE(CalcolaComandiRiepilogo(fasi).Button_Fasib);
}

TEST(RiepilogoComandiTest, EtichettaDelleFasiDallaCellaDellaRiga) {
  // The tables as a lookup: type 2 is "Verniciatura", phase 5 of type 2 "Essiccazione",
  // phase 5 of type 0 "Collaudo".
  const auto descrizione = [](int tabella, const QString& codice) -> QString {
    // Table -1 holds the types. With any other number, the table is the type whose phases are
    // looked up.
    if (tabella == -1 && codice == QLatin1String("2")) return QStringLiteral("Verniciatura");
    if (tabella == 2 && codice == QLatin1String("5")) return QStringLiteral("Essiccazione");
    if (tabella == 0 && codice == QLatin1String("5")) return QStringLiteral("Collaudo");
    return QString();
  };
  struct Caso {
    const char* cella;
    int gestione;
    const char* atteso;
  };
  // "2-5" splits at the dash: type 2 gives the first description, code 5 in table 2 the second.
  // "2-0" finds no phase, so the separator stays with nothing after it. "5" has no dash and is
  // looked up in table 0. The last two cells give fixed texts without any description.
  const Caso casi[] = {
      {"2-5", 1, " Verniciatura - Essiccazione"},
      {"2-0", 2, " Verniciatura - "},
      {"5", 1, " Collaudo"},
      {"", 1, " "},
      {"Fx", 1, "<<< Fasi di lavorazione concluse >>>"},
      {"Lq", 3, "<<< Provvigione Liquidata >>>"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.cella);
    EXPECT_EQ(TestoEtichettaFasi(QString::fromUtf8(caso.cella), caso.gestione, descrizione),
              QString::fromUtf8(caso.atteso));
  }
}

}  // namespace
}  // namespace qo
