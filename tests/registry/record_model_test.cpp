// The record editor's value check on a plain record of the customers' registry, with no
// window: what it stores, what it tells and which other fields it sets.

#include "registry/windows/record_model.h"
#include "foundation/files/file_names.h"
#include "registry/places/municipalities.h"
#include "standard_registries_fixture.h"

namespace qo {
namespace {

class ModelloRecordTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    Ricarica(ArchivioClienti);
    a = ArchivioClienti;
    ASSERT_GT(a->Arita, 0);
  }

  ModelloRecord Vuoto() const {
    ModelloRecord m;
    m.Archivio = a;
    for (int p = 1; p <= a->Arita; ++p) m.Valori.append(QString());
    return m;
  }
  int Pos(int numero) const { return NumCampoAttivo(a, numero); }
  int Lunghezza(int numero) const { return a->DatiCampi[std::size_t(Pos(numero))].LunghCampo; }

  RecArchivio* a = nullptr;
};

// A town found in the postal-code table becomes the table's name and fills province, postal
// code and region (each cut to its field) and, a region being given, the country "IT"; the
// record given stays as it was.
TEST_F(ModelloRecordTest, ATownFillsProvincePostalCodeRegionAndCountry) {
  QString errore;
  ASSERT_TRUE(SalvaTabellaComuni(
      PercorsoFileAltri(FileCap2021), true,
      {{QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("20121"), 'N'},
       {QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("00118"), 'N'}},
      errore))
      << errore.toStdString();
  ASSERT_GT(Pos(4), 0);
  const ModelloRecord record = Vuoto();
  OpzioniValoreRecord opzioni;
  opzioni.Campi.Citta = Pos(4);
  const EsitoValoreRecord esito =
      ControllaValoreRecord(record, Pos(4), QStringLiteral("Milano"), opzioni);
  EXPECT_EQ(esito.Valore, QStringLiteral("MILANO"));
  EXPECT_TRUE(esito.Messaggi.isEmpty()) << esito.Messaggi.join('\n').toStdString();
  std::vector<CampoImpostato> attesi = {{Pos(5), QStringLiteral("MI")},
                                        {Pos(6), QStringLiteral("20121")},
                                        {Pos(7), QStringLiteral("LOMBARDIA").left(Lunghezza(7))}};
  if (Pos(50) > 0) attesi.push_back({Pos(50), QStringLiteral("IT")});
  EXPECT_EQ(esito.Collegati, attesi);
  EXPECT_TRUE(record.Valore(Pos(5)).isEmpty());
}

// No lookup for a foreign record, when the lookup is not allowed, or for a field that is not
// the town's; a town not found fills nothing.
TEST_F(ModelloRecordTest, TheTownLookupRunsOnlyWhereItApplies) {
  ASSERT_GT(Pos(50), 0);
  int ricerche = 0;
  OpzioniValoreRecord opzioni;
  opzioni.Campi.Citta = Pos(4);
  opzioni.Comune = [&ricerche](const QString& citta) -> std::optional<ComuneTrovatoRecord> {
    ++ricerche;
    if (citta != QLatin1String("Roma")) return std::nullopt;
    return ComuneTrovatoRecord{QStringLiteral(" ROMA "), QStringLiteral("RM"),
                               QStringLiteral("00118"), QString()};
  };
  ModelloRecord estero = Vuoto();
  estero.ImpostaValore(Pos(50), QStringLiteral("de"));
  EXPECT_TRUE(
      ControllaValoreRecord(estero, Pos(4), QStringLiteral("Roma"), opzioni).Collegati.empty());
  EXPECT_EQ(ricerche, 0);

  OpzioniValoreRecord senza = opzioni;
  senza.CercaComune = false;
  EXPECT_TRUE(
      ControllaValoreRecord(Vuoto(), Pos(4), QStringLiteral("Roma"), senza).Collegati.empty());
  EXPECT_TRUE(
      ControllaValoreRecord(Vuoto(), Pos(1), QStringLiteral("Roma"), opzioni).Collegati.empty());
  EXPECT_EQ(ricerche, 0);

  EXPECT_TRUE(ControllaValoreRecord(Vuoto(), Pos(4), QStringLiteral("Atlantide"), opzioni)
                  .Collegati.empty());
  // Without a region the country is not set.
  const EsitoValoreRecord roma =
      ControllaValoreRecord(Vuoto(), Pos(4), QStringLiteral("Roma"), opzioni);
  EXPECT_EQ(ricerche, 2);
  EXPECT_EQ(roma.Collegati.size(), 3u);
  EXPECT_EQ(roma.Collegati.back(), (CampoImpostato{Pos(7), QString()}));
}

// The fiscal checks inform and keep the value; the tax code is stored in upper case; a field
// that holds both is wrong when the value is neither a VAT number nor a personal tax code (a
// company's tax code of digits is its VAT number, judged by the VAT test); a foreign record is
// not checked.
TEST_F(ModelloRecordTest, FiscalChecksReturnTheirMessages) {
  const struct {
    const char* nome;
    bool piva, cf;
    const char* paese;
    const char* valore;
    const char* atteso;
    const char* messaggio;
  } casi[] = {
      {"partita_iva_giusta", true, false, "", "12345670017", "12345670017", ""},
      {"partita_iva_errata", true, false, "", "12345670018", "12345670018", "Partita IVA errata"},
      {"zeri", true, false, "", "00000000000", "00000000000", ""},
      {"nove", true, false, "", "99999999999", "99999999999", ""},
      {"estero", true, false, "DE", "DE123", "DE123", ""},
      {"codice_fiscale_minuscolo", false, true, "", "rssmra80a01h501u", "RSSMRA80A01H501U", ""},
      {"codice_fiscale_errato", false, true, "", "RSSMRA80A01H501X", "RSSMRA80A01H501X",
       "Codice Fiscale errato"},
      {"codice_fiscale_di_ditta", false, true, "", "12345670017", "12345670017", ""},
      {"dati_fiscali_uno_giusto", true, true, "", "12345670017", "12345670017", ""},
      {"dati_fiscali_errati", true, true, "", "12345670018", "12345670018", "Dati Fiscali errati"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ModelloRecord record = Vuoto();
    if (*caso.paese) record.ImpostaValore(Pos(50), QString::fromLatin1(caso.paese));
    const int campo = Pos(caso.piva ? 9 : 10);
    OpzioniValoreRecord opzioni;
    opzioni.CercaComune = false;
    opzioni.Campi.PartitaIva = caso.piva ? campo : -1;
    opzioni.Campi.CodiceFiscale = caso.cf ? campo : -1;
    const EsitoValoreRecord esito =
        ControllaValoreRecord(record, campo, QString::fromLatin1(caso.valore), opzioni);
    EXPECT_EQ(esito.Valore, QString::fromLatin1(caso.atteso));
    EXPECT_EQ(esito.Messaggi,
              *caso.messaggio ? QStringList{QString::fromLatin1(caso.messaggio)} : QStringList{});
  }
}

// A value another element holds in a control field is reported with the value; the first
// control field is tested as the first value, the second as the second.
TEST_F(ModelloRecordTest, ADuplicateOfAControlFieldIsReported) {
  std::vector<std::pair<QString, QString>> chiamate;
  OpzioniValoreRecord opzioni;
  opzioni.CercaComune = false;
  opzioni.Campi.Duplicato1 = Pos(1);
  opzioni.Campi.Duplicato2 = Pos(9);
  opzioni.Duplicato = [&chiamate](const QString& v1, const QString& v2) {
    chiamate.emplace_back(v1, v2);
    return v1 == QLatin1String("ROSSI") || v2 == QLatin1String("12345670017");
  };
  const EsitoValoreRecord primo =
      ControllaValoreRecord(Vuoto(), Pos(1), QStringLiteral("ROSSI"), opzioni);
  ASSERT_EQ(primo.Messaggi.size(), 1);
  EXPECT_TRUE(primo.Messaggi[0].startsWith(QStringLiteral("ATTENZIONE, \"")));
  EXPECT_TRUE(primo.Messaggi[0].endsWith(QStringLiteral("\" duplicato [ROSSI]")));
  const EsitoValoreRecord secondo =
      ControllaValoreRecord(Vuoto(), Pos(9), QStringLiteral("12345670017"), opzioni);
  ASSERT_EQ(secondo.Messaggi.size(), 1);
  EXPECT_TRUE(secondo.Messaggi[0].endsWith(QStringLiteral("\" duplicato [12345670017]")));
  EXPECT_TRUE(
      ControllaValoreRecord(Vuoto(), Pos(9), QStringLiteral("  "), opzioni).Messaggi.isEmpty());
  const std::vector<std::pair<QString, QString>> attese = {
      {QStringLiteral("ROSSI"), QString()}, {QString(), QStringLiteral("12345670017")}};
  EXPECT_EQ(chiamate, attese);
}

// A text formula of two bracketed fields joined by a blank gives the two values separated by
// a blank, recomputed when one of them is entered; a formula over itself stops after 61
// passes.
TEST_F(ModelloRecordTest, FormulasAreLinkedFieldsOfTheCheck) {
  // Three plain text fields long enough for the result.
  std::vector<int> testi;
  for (int p = 1; p <= a->Arita && testi.size() < 3; ++p) {
    const INF_CAMPI& c = a->DatiCampi[std::size_t(p)];
    if (c.NUMOK == 0 && c.ARRNM == 0 && c.LunghCampo >= 20 && c.LFORM.isEmpty() &&
        !c.NomeCampo.trimmed().isEmpty() && !c.NomeCampo.contains(QLatin1Char('[')))
      testi.push_back(p);
  }
  ASSERT_EQ(testi.size(), 3u);
  const int primo = testi[0], secondo = testi[1], somma = testi[2];
  const auto nome = [this](int p) { return a->DatiCampi[std::size_t(p)].NomeCampo; };
  a->DatiCampi[std::size_t(somma)].LFORM =
      QStringLiteral("=[") + nome(primo) + QStringLiteral("] [") + nome(secondo) + QLatin1Char(']');

  ModelloRecord record = Vuoto();
  record.ImpostaValore(secondo, QStringLiteral("Rossi"));
  OpzioniValoreRecord opzioni;
  opzioni.CercaComune = false;
  const EsitoValoreRecord esito =
      ControllaValoreRecord(record, primo, QStringLiteral("Mario"), opzioni);
  EXPECT_EQ(esito.Valore, QStringLiteral("Mario"));
  EXPECT_EQ(esito.Collegati, (std::vector<CampoImpostato>{{somma, QStringLiteral("Mario Rossi")}}));

  // Not editing: no formula runs.
  opzioni.Formule = false;
  EXPECT_TRUE(
      ControllaValoreRecord(record, primo, QStringLiteral("Mario"), opzioni).Collegati.empty());

  // A formula that appends to its own value changes it on every pass: 61 passes, then it stops.
  a->DatiCampi[std::size_t(somma)].LFORM =
      QStringLiteral("=[") + nome(somma) + QStringLiteral("]x");
  a->DatiCampi[std::size_t(somma)].LunghCampo = 200;
  ModelloRecord ciclo = Vuoto();
  EXPECT_EQ(RicalcolaFormule(ciclo).size(), 61u);
  EXPECT_EQ(ciclo.Valore(somma), QString(61, QLatin1Char('X')));
}

// Leaving a protected or mandatory field: what is restored, told or asked, by the field's rule,
// the mode and "Attiva il controllo dei campi".
TEST(CampiProtetti, LeavingARowFollowsTheFieldsRule) {
  const QString bloccato =
      QStringLiteral("Campo \"Codice\" non modificabile (sbloccabile da Archivi ... Dati Campi)");
  const struct {
    const char* nome;
    int modif;
    bool inserimento, controllo, cambiato, altraRiga;
    const char* valore;
    bool ripristina;
    QString errore;
    QString domanda;
  } casi[] = {
      {"non_modificabile_in_modifica", 2, false, false, true, true, "B", true, bloccato, {}},
      {"non_modificabile_in_inserimento", 2, true, false, true, true, "B", true, bloccato, {}},
      {"non_modificabile_invariato", 2, false, true, false, true, "A", false, {}, {}},
      {"conferma_in_modifica",
       1,
       false,
       true,
       true,
       false,
       "B",
       false,
       {},
       QStringLiteral("Confermi variazione")},
      {"conferma_senza_controllo", 1, false, false, true, true, "B", false, {}, {}},
      {"conferma_in_inserimento", 1, true, true, true, true, "B", false, {}, {}},
      {"da_non_inserire_in_modifica",
       4,
       false,
       true,
       true,
       true,
       "B",
       false,
       {},
       QStringLiteral("Confermi variazione")},
      {"obbligatorio_vuoto",
       3,
       true,
       true,
       false,
       true,
       " ",
       false,
       QStringLiteral("Campo \"Codice\" obbligatorio"),
       {}},
      {"obbligatorio_stessa_riga", 3, true, true, false, false, "", false, {}, {}},
      {"obbligatorio_senza_controllo", 3, true, false, false, true, "", false, {}, {}},
      {"obbligatorio_pieno", 3, false, true, true, true, "A", false, {}, {}},
      {"libero", 0, false, true, true, true, "", false, {}, {}},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    INF_CAMPI campo;
    campo.NomeCampo = QStringLiteral("Codice");
    campo.MODIF = caso.modif;
    const EsitoUscitaCampo esito =
        ControllaUscitaCampo(campo, caso.inserimento, !caso.inserimento, caso.controllo,
                             caso.cambiato, caso.altraRiga, QString::fromLatin1(caso.valore));
    EXPECT_EQ(esito.Ripristina, caso.ripristina);
    EXPECT_EQ(esito.Errore, caso.errore);
    EXPECT_EQ(esito.Domanda, caso.domanda);
  }
}

// In insert mode, with the control ticked, a field that must stay empty and holds a text is an
// error; nothing in the other cases.
TEST(CampiProtetti, AFieldNotToBeInsertedIsAnError) {
  INF_CAMPI campo;
  campo.NomeCampo = QStringLiteral("Saldo");
  campo.MODIF = 4;
  EXPECT_EQ(ErroreCampoDaNonInserire(campo, true, true, QStringLiteral("5")),
            QStringLiteral("Campo \"Saldo\" da non inserire"));
  EXPECT_TRUE(ErroreCampoDaNonInserire(campo, true, true, QString()).isEmpty());
  EXPECT_TRUE(ErroreCampoDaNonInserire(campo, true, false, QStringLiteral("5")).isEmpty());
  EXPECT_TRUE(ErroreCampoDaNonInserire(campo, false, true, QStringLiteral("5")).isEmpty());
  campo.MODIF = 3;
  EXPECT_TRUE(ErroreCampoDaNonInserire(campo, true, true, QStringLiteral("5")).isEmpty());
}

}  // namespace
}  // namespace qo
