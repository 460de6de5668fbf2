// The table of document-type facts and the routines that read it, on a type given as a
// parameter (the current type plays no part).

#include "documents/types/document_types.h"

#include "documents/store/document_records.h"
#include "support/test_environment.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo {
namespace {

class TipiDocumento : public test::AmbienteTest {};

TEST_F(TipiDocumento, FactsOfEveryType) {
  struct Caso {
    int tipo;
    const char* sigla;
    char lettera;
    int baseBlocco;
    bool vendita;
    bool acquisto;
    bool emesso;
    bool fatture;
    bool ddt;
    bool ordiniPreventivi;
    int modulo;
  };
  const Caso casi[] = {
      {TipoDocFattura, "FT", 'F', 103, true, false, true, true, false, false, 6},
      {TipoDocDdt, "DT", 'D', 155, true, false, true, false, true, false, 5},
      {TipoDocOrdineCliente, "OC", 'O', 205, true, false, true, false, false, true, 19},
      {TipoDocPreventivo, "PR", 'P', 180, true, false, true, false, false, true, 4},
      {TipoDocFatturaAcquisto, "FF", 'U', 230, false, true, false, true, false, false, 9},
      {TipoDocDdtAcquisto, "DF", 'Q', 255, false, true, true, false, true, false, 21},
      {TipoDocOrdineFornitore, "OF", 'R', 280, false, true, true, false, false, true, 20},
      {TipoDocVenditaBanco, "FT", 'V', 103, true, false, false, false, false, false, 4},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(SiglaTipoDoc(c.tipo), QString::fromLatin1(c.sigla));
    EXPECT_EQ(LetteraTipoDoc(c.tipo), QLatin1Char(c.lettera));
    EXPECT_EQ(BaseBloccoTipoDoc(c.tipo), c.baseBlocco);
    EXPECT_EQ(DocDiVendita(c.tipo), c.vendita);
    EXPECT_EQ(DocDiAcquisto(c.tipo), c.acquisto);
    EXPECT_EQ(DocEmesso(c.tipo), c.emesso);
    EXPECT_EQ(TipoFatture(c.tipo), c.fatture);
    EXPECT_EQ(TipoDdt(c.tipo), c.ddt);
    EXPECT_EQ(TipoOrdiniPreventivi(c.tipo), c.ordiniPreventivi);
    EXPECT_EQ(ModuloAccessoTipo(c.tipo), c.modulo);
    // Delivery notes, customer orders and quotes print their numbers with two digits.
    EXPECT_EQ(NumeroDueCifreTipo(c.tipo), c.tipo == TipoDocDdt || c.tipo == TipoDocOrdineCliente ||
                                              c.tipo == TipoDocPreventivo);
  }
  // Invoices and retail sales share one series slot; each other type has its own.
  EXPECT_EQ(SlotTipoBollettario(TipoDocFattura), SlotTipoBollettario(TipoDocVenditaBanco));
  QList<int> slot;
  for (int tipo = 1; tipo <= 7; ++tipo) slot << SlotTipoBollettario(tipo);
  std::sort(slot.begin(), slot.end());
  EXPECT_EQ(slot, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(TipiDocumento, UnknownTypeIsNoneOfTheFamiliesAndTakesTheQuoteValues) {
  EXPECT_EQ(FattiDelTipo(9), nullptr);
  EXPECT_FALSE(DocDiVendita(9));
  EXPECT_FALSE(DocDiAcquisto(9));
  EXPECT_FALSE(DocEmesso(9));
  EXPECT_EQ(SiglaTipoDoc(9), QStringLiteral("PR"));
  EXPECT_EQ(LetteraTipoDoc(9), QLatin1Char('P'));
  EXPECT_EQ(BaseBloccoTipoDoc(9), 180);
  EXPECT_EQ(SlotTipoBollettario(9), 0);
  EXPECT_EQ(ModuloAccessoTipo(9), 4);
  EXPECT_EQ(NomeTipoDoc(9), QStringLiteral("Preventivi"));
  EXPECT_EQ(NomeTipoDoc(TipoDocVenditaBanco), QStringLiteral("Preventivi"));
}

// The file-name words of each type: parameters, settings, answer tables and lock names; the
// retail sale shares the invoices' answer tables and lock names, and has no parameter or
// settings files of its own.
TEST_F(TipiDocumento, FileWordsOfEachType) {
  struct Caso {
    int tipo;
    const char* parametri;
    const char* impostazioni;
    const char* risposte;
    const char* chiavi;
  };
  const Caso casi[] = {
      {1, "SysFat", "ImpFat", "RisFat", "KeyFat"},
      {2, "SysDdt", "ImpDdt", "RisDdT", "KeyDdT"},
      {3, "SysOrCl", "ImpOrCl", "RisOrC", "KeyOrC"},
      {4, "SysPre", "ImpPre", "RisPre", "KeyPre"},
      {5, "SysFatFo", "ImpFatFo", "RisDoF", "KeyDoF"},
      {6, "SysDdtFo", "ImpDdtFo", "RisDFo", "KeyDFo"},
      {7, "SysOrFo", "ImpOrFo", "RisOrF", "KeyOrF"},
      {30, "SysPre", "ImpPre", "RisFat", "KeyFat"},
      {9, "SysPre", "ImpPre", "RisPre", "KeyPre"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(ParolaFileTipo(FileTipoDoc::Parametri, c.tipo), QString::fromLatin1(c.parametri));
    EXPECT_EQ(ParolaFileTipo(FileTipoDoc::Impostazioni, c.tipo),
              QString::fromLatin1(c.impostazioni));
    EXPECT_EQ(ParolaFileTipo(FileTipoDoc::Risposte, c.tipo), QString::fromLatin1(c.risposte));
    EXPECT_EQ(ParolaFileTipo(FileTipoDoc::Chiavi, c.tipo), QString::fromLatin1(c.chiavi));
  }
}

// The captions of the second and third state box; types 3, 4 and 7 (and any other) take the
// confirmation word of the settings for the third, which the table leaves empty.
TEST_F(TipiDocumento, StateCaptionsOfEachType) {
  const struct {
    int tipo;
    const char* secondo;
    const char* terzo;
  } casi[] = {
      {1, "Contabilizzata", "Incassata"},
      {2, "Accettato", "Trasferito"},
      {3, "Trasferito", ""},
      {4, "Trasferito", ""},
      {5, "Contabilizzata", "Pagata"},
      {6, "Caricato", "Trasferito"},
      {7, "Trasferito", ""},
      {30, "Trasferito", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipo);
    const DidascalieStatoTipo d = DidascalieStato(c.tipo);
    EXPECT_EQ(d.Secondo, QString::fromLatin1(c.secondo));
    EXPECT_EQ(d.Terzo, QString::fromLatin1(c.terzo));
  }
}

TEST_F(TipiDocumento, HelpPagesOfEachType) {
  struct Caso {
    int tipo;
    const char* inserimento;
    const char* modifica;
    const char* dettaglio;
    const char* altroTipo;
  };
  const Caso casi[] = {
      {1, "vendite\\ins_fatture.html", "vendite\\modifica_fatture.html",
       "vendite\\test3_fatture.html", "vendite\\test3_fatture.html"},
      {2, "vendite\\ins_ddt.html", "vendite\\modifica_ddt.html", "vendite\\test3_ddt.html",
       "vendite\\test3_ddt.html"},
      {3, "vendite\\ins_ordine.html", "vendite\\modifica_ordine.html", "vendite\\test3_ordini.html",
       "vendite\\test3_ordini.html"},
      {4, "vendite\\ins_preventivi.html", "vendite\\modifica_preventivi.html",
       "vendite\\test3_preventivi.html", "vendite\\test3_preventivi_mod.html"},
      {5, "acquisti\\ins_fat_ac.html", "acquisti\\modifica_fat_ac.html",
       "acquisti\\test3_fat_ac.html", "acquisti\\test3_fat_ac.html"},
      {6, "acquisti\\ins_ddt_ac.html", "acquisti\\modifica_ddt_ac.html",
       "acquisti\\test3_ddt_ac.html", "acquisti\\test3_ddt_ac.html"},
      {7, "acquisti\\ins_ordine_forn.html", "acquisti\\modifica_ordine_forn.html",
       "acquisti\\test3_ord_forn.html", "acquisti\\test3_ord_forn.html"},
      // Without pages of their own: the supplier orders' pages, no page for the save into
      // another type.
      {30, "acquisti\\ins_ordine_forn.html", "acquisti\\modifica_ordine_forn.html",
       "acquisti\\test3_ord_forn.html", ""},
      {0, "acquisti\\ins_ordine_forn.html", "acquisti\\modifica_ordine_forn.html",
       "acquisti\\test3_ord_forn.html", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(PaginaHelpDocumento(c.tipo, false), QString::fromLatin1(c.inserimento));
    EXPECT_EQ(PaginaHelpDocumento(c.tipo, true), QString::fromLatin1(c.modifica));
    EXPECT_EQ(PaginaHelpDettaglio(c.tipo), QString::fromLatin1(c.dettaglio));
    EXPECT_EQ(PaginaHelpAltroTipo(c.tipo), QString::fromLatin1(c.altroTipo));
  }
}

}  // namespace
}  // namespace qo
