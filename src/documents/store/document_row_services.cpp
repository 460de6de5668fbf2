/*
 * Walks a document's linked rows to delete some of them, net out delivered quantities, total or
 * negate them, and works out a customer's CONAI exemption. The deleting loops only decide which
 * rows go and leave the unlinking and freeing to EliminaRiga. The delivered quantity lives in one
 * of two row fields chosen by the setting QtaConsegnata, so the routines read it through
 * QtaEvasaRiga. The CONAI part shares four global band tables: RaggruppaEsenzioneConai resets and
 * fills them, PercEsenzioneConaiFascia reads them, and CalcolaEsenzioneConai turns them into one
 * percentage in the document header. The tables hold the last document grouped, so the grouping
 * must run before they are read.
 */
#include "documents/store/document_row_services.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/values/field_queries.h"

#include <algorithm>
#include <cmath>

namespace qo {

std::array<double, NumFasceConai + 1> EsenzioniConaiCliente{};
std::array<int, NumFasceConai + 1> ChiaviFasceConai{};
std::array<double, NumFasceConai + 1> ContributoFasceConai{};
std::array<double, NumFasceConai + 1> PesoFasceConai{};

// The weights are added up with += while grouping, so without this reset a second document would
// start from the weights of the first.
void AzzeraStatoFasceConai() {
  EsenzioniConaiCliente.fill(0.0);
  ChiaviFasceConai.fill(0);
  ContributoFasceConai.fill(0.0);
  PesoFasceConai.fill(0.0);
}

namespace {

// The column of the delivered quantity with the setting "su Col. Agg. 7".
constexpr int ColonnaQtaEvasa = 7;
// The column of the not-to-print and not-to-transfer marks.
constexpr int ColonnaContrassegno = 6;

// A row with a code but no description meets no criterion, whatever its quantity. An unknown
// criterion deletes nothing.
bool RigaDaEliminare(const ARTC* riga, int criterio) {
  const bool conCodice = TestoNonVuoto(riga->REC.CodArt);
  const bool conDescrizione = TestoNonVuoto(riga->REC.DSCR);
  const bool qtaZero = UgualeAZero(riga->REC.QTA1);
  switch (criterio) {
    case 1:
      return conCodice && conDescrizione && qtaZero;
    case 2:
      return !conCodice && conDescrizione && qtaZero;
    case 3:
      return !conCodice && !conDescrizione;
    default:
      return false;
  }
}

// Both texts without blanks and in upper case: either is empty, or a character of the first
// is in the second.
bool CaratteriInComune(const QString& primo, const QString& secondo) {
  const QString a = TogliSpazi(primo).toUpper();
  const QString b = TogliSpazi(secondo).toUpper();
  if (a.isEmpty() || b.isEmpty()) return true;
  return std::any_of(a.begin(), a.end(), [&b](QChar c) { return b.contains(c); });
}

// The two article fields checked here are the ones the grouping reads as the rate (53) and the
// unit weight (48) of a row, so both must be active.
bool CondizioniConai(int tipo) {
  return DocDiVendita(tipo) && SpeseVarieConai == 2 && CampoAttivoValido(ArchivioArticoli, 53) &&
         CampoAttivoValido(ArchivioArticoli, 48);
}

double CampoArticoloNumero(const ELEM* articolo, int campo) {
  double valore = 0.0;
  if (articolo == nullptr || !ValoreCampoElementoNum(ArchivioArticoli, articolo, campo, valore))
    return 0.0;
  return valore;
}

}  // namespace

bool EliminaRigheDettaglio(RigheDocumento& righe, int criterio, bool avvisa) {
  int eliminate = 0;
  ARTC* riga = righe.Testa;
  while (riga != nullptr) {
    // Taken before the deletion, because EliminaRiga frees the node and sets riga to null.
    ARTC* successiva = riga->Pasucc;
    if (RigaDaEliminare(riga, criterio)) {
      EliminaRiga(righe, riga);
      ++eliminate;
    }
    riga = successiva;
  }
  if (avvisa) {
    if (eliminate == 1)
      MostraTreParti(QStringLiteral("Eliminata una sola riga dal dettaglio"), QString(), QString());
    else if (eliminate == 0)
      MostraTreParti(QStringLiteral("Nessuna riga del dettaglio è stata cancellata"), QString(),
                     QString());
    else
      MostraTreParti(QStringLiteral("Eliminate "), QString::number(eliminate),
                     QStringLiteral(" righe dal dettaglio"));
  }
  return eliminate > 0;
}

double QtaEvasaRiga(const ARTC* riga) {
  if (riga == nullptr) return 0.0;
  if (QtaConsegnata == 2)
    return ConvertiReale(riga->REC.ColAgg2[ColonnaQtaEvasa], CodFormatoQuantita);
  return riga->REC.Ncolli;
}

void ImpostaQtaEvasa(ARTC* riga, double valore) {
  if (riga == nullptr) return;
  if (QtaConsegnata == 1) {
    riga->REC.Ncolli = valore;
    return;
  }
  FormattaNumero(CodFormatoQuantita, false, riga->REC.ColAgg2[ColonnaQtaEvasa], valore);
}

// A delivered quantity of zero never counts as fulfilled. Without that test a row with quantity 0
// and nothing delivered would give a difference of 0 and be taken as complete.
bool RigaEvasaTotalmente(const ARTC* riga, bool evaso) {
  if (!evaso || riga == nullptr) return false;
  const double evasa = QtaEvasaRiga(riga);
  return !UgualeAZero(evasa) && UgualeAZero(riga->REC.QTA1 - evasa);
}

// The marks /- and -/ hold for both modes, -- only for modo 1 and // only for modo 0. Leading
// blanks are ignored.
bool TestoMarcato(int tipo, const QString& testo, int modo) {
  const QString t = testo.trimmed();
  const QString inizio = t.left(2);
  const bool marcato = inizio == QLatin1String("/-") || inizio == QLatin1String("-/") ||
                       (modo == 1 && inizio == QLatin1String("--")) ||
                       (modo == 0 && inizio == QLatin1String("//"));
  if (!marcato) return false;
  // What follows the two mark characters names document types: "// ab" leaves "AB" and marks the
  // text only when the type's letter is found there, while a bare "//" marks it for every type.
  const QString lettere = t.mid(2).trimmed().toUpper();
  return lettere.isEmpty() || lettere.contains(LetteraTipoDoc(tipo));
}

bool EliminaRigheMarcate(Documento& doc, int modo, bool evaso, const QString& lettere) {
  return EliminaRigheMarcate(doc.Tipo, doc.Righe, modo, evaso, lettere);
}

bool EliminaRigheMarcate(int tipo, RigheDocumento& righe, int modo, bool evaso,
                         const QString& lettere) {
  bool eliminate = false;
  ARTC* riga = righe.Testa;
  while (riga != nullptr) {
    ARTC* successiva = riga->Pasucc;
    const QString& contrassegno = riga->REC.ColAgg2[ColonnaContrassegno];
    // Any one of the four conditions is enough. With lettere "C" a row marked "AB" goes, having no
    // character in common, and one marked "BC" is kept by this test; a blank mark is not limited
    // by lettere. The flag evaso counts only with modo 1, since the other mode asks for internal
    // notes instead.
    const bool daEliminare =
        TestoMarcato(tipo, contrassegno, modo) ||
        (!lettere.isEmpty() && TestoNonVuoto(contrassegno) &&
         !CaratteriInComune(contrassegno, lettere)) ||
        TestoMarcato(tipo, riga->REC.UM3, modo) ||
        (modo == 1 ? RigaEvasaTotalmente(riga, evaso) : RigaNoteInterne(riga->REC.CodArt));
    if (daEliminare) {
      EliminaRiga(righe, riga);
      eliminate = true;
    }
    riga = successiva;
  }
  return eliminate;
}

double TotaleQtaRighe(const RigheDocumento& righe, bool menoEvaso) {
  double totale = 0.0;
  for (const ARTC& riga : righe) totale += riga.REC.QTA1 - (menoEvaso ? QtaEvasaRiga(&riga) : 0.0);
  return totale;
}

namespace {

// From a row to the end of its list.
void TogliQtaEvasaDa(ARTC* primo) {
  for (ARTC* riga = primo; riga != nullptr; riga = riga->Pasucc) {
    // Must come before the clearing below, which wipes the field QtaEvasaRiga reads. A row of 10
    // with 4 delivered is left with 6.
    riga->REC.QTA1 -= QtaEvasaRiga(riga);
    if (QtaConsegnata == 1)
      riga->REC.Ncolli = 0.0;
    else
      riga->REC.ColAgg2[ColonnaQtaEvasa].clear();
  }
}

void InvertiSegnoDa(ARTC* primo) {
  for (ARTC* riga = primo; riga != nullptr; riga = riga->Pasucc) {
    riga->REC.QTA1 = -riga->REC.QTA1;
    riga->REC.Ncolli = -riga->REC.Ncolli;
  }
}

}  // namespace

void TogliQtaEvasaRighe(ARTC* primo) {
  TogliQtaEvasaDa(primo);
}

void TogliQtaEvasaRighe(RigheDocumento& righe) {
  TogliQtaEvasaDa(righe.Testa);
}

void InvertiSegnoRighe(ARTC* primo) {
  InvertiSegnoDa(primo);
}

void InvertiSegnoRighe(RigheDocumento& righe) {
  InvertiSegnoDa(righe.Testa);
}

// Works in three steps: the customer's percentages, then rate, material and weight noted on each
// row, then the rows gathered into bands. Without a customer the percentages stay 0 but the bands
// are still filled.
int RaggruppaEsenzioneConai(Documento& doc, RecArchivio* clienti, ELEM* cliente) {
  AzzeraStatoFasceConai();
  if (!CondizioniConai(doc.Tipo)) return 0;

  if (clienti != nullptr && cliente != nullptr) {
    // The count is forced into 1..15 and written back to the customers archive's data, so 0
    // becomes 1 and 20 becomes 15. This keeps the loops below inside the tables.
    int quante = std::clamp(clienti->DAT.NumEsenzConai, 1, NumFasceConai);
    clienti->DAT.NumEsenzConai = quante;
    const int primo = NumCampoAttivo(clienti, 47);
    bool errore = false;
    for (int k = 1; k <= quante && primo > 0; ++k) {
      const QString testo = LeggiCampoElementoPulito(clienti, cliente, primo + k - 1);
      EsenzioniConaiCliente[k] = ConvertiRealeFlag(testo, CodFormatoPerc, errore);
    }
    // Keys beyond the customer's own percentages take the first one: with 3 percentages, slots 4
    // to 15 repeat slot 1.
    for (int k = quante + 1; k <= NumFasceConai; ++k)
      EsenzioniConaiCliente[k] = EsenzioniConaiCliente[1];
    SegnalaDatiErrati(errore,
                      QStringLiteral("Nel campo dell'anagrafica Cliente con la percentuale di "
                                     "esenzione CONAI"));
  }

  // The material is read from the position right after that of field 53.
  const int posizioneMateriale = NumCampoAttivo(ArchivioArticoli, 53) + 1;
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    const ELEM* articolo = ArticoloDellaRiga(riga);
    riga->SpVarie3 = CampoArticoloNumero(articolo, 53);
    riga->Tp = 0;
    if (ArticoliConai && articolo != nullptr) {
      double materiale = 0.0;
      if (ValoreCampoElemento(ArchivioArticoli, articolo, posizioneMateriale, materiale))
        riga->Tp = static_cast<int>(std::lround(materiale));
    }
    riga->Peso3 = CampoArticoloNumero(articolo, 48);
  }

  int usate = 0;
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    int fascia = 1;
    // The search stops before the last band without testing it, so a row that fits none of the
    // first 14 lands in band 15 and the index never leaves the tables.
    for (; fascia < NumFasceConai; ++fascia) {
      // Bands are matched by material key with ArticoliConai, otherwise by rate within 0.00001.
      // Materials 3, 5, 3 go to bands 1, 2, 1, and each row adds its unit weight times its
      // quantity to its band.
      if (ArticoliConai) {
        if (ChiaviFasceConai[fascia] == riga->Tp || ChiaviFasceConai[fascia] == 0) break;
      } else if (std::fabs(ContributoFasceConai[fascia] - riga->SpVarie3) < 0.00001 ||
                 ContributoFasceConai[fascia] == 0.0) {
        break;
      }
    }
    ChiaviFasceConai[fascia] = riga->Tp;
    ContributoFasceConai[fascia] = riga->SpVarie3;
    PesoFasceConai[fascia] += riga->Peso3 * riga->REC.QTA1;
    usate = std::max(usate, fascia);
  }
  return usate;
}

double PercEsenzioneConaiFascia(int fascia) {
  if (fascia < 1 || fascia > NumFasceConai) return 0.0;
  // The percentage is found through the band's key and not its number: band 2 with key 5 reads
  // slot 5.
  const int chiave = ChiaviFasceConai[fascia];
  if (chiave < 1 || chiave > NumFasceConai) return 0.0;
  return EsenzioniConaiCliente[chiave];
}

void CalcolaEsenzioneConai(Documento& doc, RecArchivio* clienti, ELEM* cliente) {
  // With one percentage or none the header keeps the value it had. The count is tested before the
  // grouping raises it to at least 1.
  if (!CondizioniConai(doc.Tipo) || clienti == nullptr || clienti->DAT.NumEsenzConai <= 1) return;
  const int fasce = RaggruppaEsenzioneConai(doc, clienti, cliente);
  double totale = 0.0;
  double ridotto = 0.0;
  for (int f = 1; f <= fasce; ++f) {
    const double contributo = ContributoFasceConai[f] * PesoFasceConai[f];
    totale += contributo;
    // The bands weigh by their contribution. Contributions of 100 and 300 with exemptions of 50
    // and 0 percent give totale 400 and ridotto 350, so the header gets 12.5.
    ridotto += (1.0 - PercEsenzioneConaiFascia(f) / 100.0) * contributo;
  }
  doc.Testata.REC.PercEsenzCONAI = static_cast<float>((1.0 - DividiReale(ridotto, totale)) * 100.0);
}

void CalcolaEsenzioneConai(Documento& doc) {
  RecArchivio* clienti = ArchivioClienti;
  // A null archive is passed on as it is, and the form above returns on it without touching the
  // header.
  CalcolaEsenzioneConai(doc, clienti, clienti != nullptr ? clienti->PElemtr : nullptr);
}

}  // namespace qo
