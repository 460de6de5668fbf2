/*
 * Classifies and rewrites the codes and texts of document rows, and turns scanned scale barcodes
 * into article codes. The functions work from their arguments, the open registries and the
 * document type's settings. Two of them also answer through a global: NormalizzaCodiceLetto leaves
 * the weight in PesoDaCodiceLetto and CodiceInternoPrefisso the subtotal kind in TipoParzialeRiga,
 * so a caller must read these before the next call replaces them. The row tests build on one
 * another, hence asking whether a row is empty or special can change the subtotal kind too.
 */
#include "documents/store/row_codes.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"

#include <QStringList>

namespace qo {

QString PesoDaCodiceLetto;
int TipoParzialeRiga = 0;
QString OrdiniCitatiDoc;

void AzzeraStatoCodiciRighe() {
  PesoDaCodiceLetto.clear();
  TipoParzialeRiga = 0;
  OrdiniCitatiDoc.clear();
}

namespace {

// Length of a scale barcode and of its article part; its weight digits are characters 8-12.
constexpr int LunghezzaCodicePeso = 13;
constexpr int LunghezzaParteArticolo = 7;
constexpr int CifrePeso = 5;

}  // namespace

QString NormalizzaCodiceLetto(const QString& codice) {
  const QString letto = codice.trimmed();
  // Cleared ahead of the early returns, so a plain code does not leave the weight of the previous
  // scan behind.
  PesoDaCodiceLetto.clear();
  const RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || !a->DAT.RicCodBarre_PesoOk || letto.size() != LunghezzaCodicePeso)
    return letto;
  const QStringList prefissi =
      a->DAT.ListaRicCodBarre_Peso.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // The first listed prefix that matches decides. With prefix "21", "2100345012506" gives the
  // article part "2100345" and the digits "01250", which a divisor of 1000 turns into 1.25; the
  // thirteenth character is not used. With no decimals set the code is still cut, but the weight
  // stays empty.
  for (const QString& prefisso : prefissi) {
    if (!letto.startsWith(prefisso)) continue;
    if (a->DAT.DecimCodBarre_Peso > 0) {
      const double peso =
          ConvertiReale(letto.mid(LunghezzaParteArticolo, CifrePeso), CodFormatoQuantita) /
          DivisoreCodBarrePeso();
      FormattaNumero(CodFormatoQuantita, false, PesoDaCodiceLetto, peso);
    }
    return letto.left(LunghezzaParteArticolo);
  }
  return letto;
}

bool CodiceInternoPrefisso(const QString& codice) {
  // A code that does not match leaves TipoParzialeRiga as it was, so the kind means something just
  // after a true result.
  if (!StampaParziali || CodiceParziale.isEmpty() || !codice.startsWith(CodiceParziale))
    return false;
  // The marks are searched anywhere in the code and "QTA" comes first: a code holding both "QTA"
  // and "PRZ" is a quantity subtotal.
  if (codice.contains(QLatin1String("QTA")))
    TipoParzialeRiga = 0;
  else if (codice.contains(QLatin1String("PRZ")))
    TipoParzialeRiga = 2;
  else
    TipoParzialeRiga = 1;
  return true;
}

bool RigaNoteInterne(const QString& codice) {
  return codice.startsWith(QLatin1String(PrefissoNoteInterne));
}

bool CodiceRigaSpeciale(const QString& codice) {
  return CodiceInternoPrefisso(codice) || RigaNoteInterne(codice);
}

bool RigaVuotaOSpeciale(const ARTC* riga) {
  if (riga == nullptr) return true;
  // A row with code and description both blank is settled before the code is examined, so it does
  // not touch TipoParzialeRiga.
  return (TestoVuoto(riga->REC.CodArt) && TestoVuoto(riga->REC.DSCR)) ||
         CodiceRigaSpeciale(riga->REC.CodArt);
}

int TipoCodiceSpeciale(const QString& codice) {
  // The blank after the letter belongs to the mark: "#p 12" gives 1, "#P12" gives 0.
  const QString inizio = codice.left(3).toUpper();
  if (inizio == QLatin1String("#P ")) return 1;
  if (inizio == QLatin1String("#S ")) return 2;
  return 0;
}

bool ApplicaRigheNoteInterne(Documento& doc) {
  bool trovate = false;
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    if (!RigaNoteInterne(riga->REC.CodArt)) continue;
    trovate = true;
    // Copies, not references: AzzeraRiga wipes the record they come from.
    const QString codice = riga->REC.CodArt;
    const QString descrizione = riga->REC.DSCR;
    const QString colonna6 = riga->REC.ColAgg2[6];
    // A fresh row, still linked where it was.
    ARTC* successiva = riga->Pasucc;
    ARTC* precedente = riga->Paprec;
    AzzeraRiga(*riga);
    // The links go back before anything else can use the row, because the loop itself advances
    // through Pasucc.
    riga->Pasucc = successiva;
    riga->Paprec = precedente;
    riga->REC.IVA3 = 0.0;
    riga->REC.QTA1 = 0.0;
    riga->REC.CodArt = codice;
    riga->REC.DSCR = descrizione;
    riga->REC.ColAgg2[6] = colonna6;
    if (!descrizione.startsWith(QLatin1String("SET-DA"))) continue;
    const int uguale = descrizione.indexOf(QLatin1Char('='));
    const QString prima = uguale < 0 ? descrizione : descrizione.left(uguale);
    // "SET-DA3=Rossi" yields 3 from the text between the mark and the "=", and answer 3 becomes
    // "Rossi". Without "=" the number is read from the six characters after the mark and the
    // answer is emptied.
    const int numero = ConvertiIntero(prima.mid(6, 6).trimmed());
    // Answers are numbered from 1; a number outside the range, such as 0, changes no answer,
    // though the row has already been made a bare note.
    if (numero >= 1 && numero <= NumDomandeDoc)
      doc.Testata.REC.RISPOSTE3[numero] =
          uguale < 0 ? QString() : descrizione.mid(uguale + 1).trimmed();
  }
  return trovate;
}

bool RigaCauzioni(const QString& testo) {
  return testo == QLatin1String(TestoRigaCauzioni);
}

bool RigaResi(const QString& testo) {
  return testo == QLatin1String(TestoRigaResi);
}

int CampoRiepilogoVuoti(int tipo) {
  if (!GestioneVuoti) return 0;
  const bool vendita = DocDiVendita(tipo);
  // The table is looked for in the registry of the document's own side, so a purchase type depends
  // on the suppliers even when the customers have it.
  if (!GestisceVuoti(vendita ? ArchivioClienti : ArchivioFornitori)) return 0;
  return vendita ? 74 : 54;
}

QString ElencoOrdiniCitati(const RigheDocumento& righe) {
  QString elenco;
  for (const ARTC& riga : righe) {
    // Spaces are reduced and letters made upper case before the search, so "Ordine  n. 12" is
    // found as well; the whole normalised description becomes the field, not just the number.
    const QString testo = RiduciSpazi(PulisciMaiuscoloAscii(riga.REC.DSCR));
    if (testo.contains(QLatin1String("ORDINE N."))) elenco += FormattaCampo(testo);
  }
  return elenco;
}

void AssociaCodiceFornitoreArticolo(const QString& codice) {
  const QString cercato = codice.trimmed().toUpper();
  RecArchivio* a = ArchivioArticoli;
  if (cercato.isEmpty() || a == nullptr) return;
  ELEM* articolo = a->PE;
  while (articolo != nullptr && !articolo->ValidoSel) articolo = articolo->Psucc;
  const int primo = NumCampoAttivo(a, 14);
  if (articolo == nullptr || primo <= 0) return;
  const int slot = std::max(1, a->DAT.NumCodFornit);
  const int passo = std::max(1, a->DAT.PasCodFornit);
  REC_254 testo;
  testo.s = TestoElemento(articolo);
  int posizione = primo;
  // The codes sit in slots at a fixed step: first field 30, step 2 and three slots give fields 30,
  // 32 and 34. The search stops at the first slot that is empty or already holds the code, and
  // never goes past the registry's last field. With all slots taken, posizione ends on the last
  // one, whose code is replaced.
  for (int k = 0; k < slot; ++k) {
    const int p = primo + k * passo;
    if (p > a->Arita) break;
    posizione = p;
    const QString presente = LeggiCampoPulito(a, testo, p).toUpper();
    if (presente.isEmpty() || presente == cercato) break;
  }
  // A code already present, in whatever letter case, causes no write to the registry.
  if (LeggiCampoPulito(a, testo, posizione).toUpper() == cercato) return;
  ScriviCampo(a, testo, codice.trimmed(), posizione);
  AggiornaElementoArchivio(a, articolo, testo.s);
}

QString PrefissoCodiciFornitore(int tipo, const RecArchivio* archivio) {
  if (!DocDiAcquisto(tipo) || archivio == nullptr || !CampoAttivoValido(archivio, 51)) return {};
  return LeggiCampoElementoNumPulito(archivio, archivio->PElemtr, 51);
}

void AggiungiPrefissoCodici(RigheDocumento& righe, const QString& prefisso) {
  if (prefisso.isEmpty()) return;
  for (ARTC& riga : righe) {
    riga.REC.CodArt = riga.REC.CodArt.trimmed();
    // Blank codes stay blank, since a prefix alone would make a description-only row look like an
    // article. Calling this twice adds the prefix twice.
    if (!riga.REC.CodArt.isEmpty()) riga.REC.CodArt = prefisso + riga.REC.CodArt;
  }
}

QString TestoRigaScontrino(const ARTC* riga) {
  if (riga == nullptr) return {};
  switch (StampaScontrinoCodDesc) {
    case 1:
      return riga->REC.CodArt;
    case 2: {
      QString breve;
      if (CampoAttivoValido(ArchivioArticoli, 79))
        breve = LeggiCampoElementoNumPulito(ArchivioArticoli,
                                            CercaArticoloCodice(riga->REC.CodArt, 1), 79);
      // The full description is the fallback when the article has no short one or the registry
      // lacks field 79.
      return breve.isEmpty() ? riga->REC.DSCR : breve;
    }
    default:
      return riga->REC.DSCR;
  }
}

QString PrezzoPromozioneArticolo(bool promozione, int listino, const REC_254& testo) {
  if (!promozione || ArchivioArticoli == nullptr) return {};
  if (PromozioniTuttiListiniOk) {
    const int posizione = NumCampoAttivo(ArchivioArticoli, 70);
    if (posizione <= 0) return {};
    // One promotion price per list follows the base field: with the base at position 80, list 3
    // reads 83. Lists below 1 read the first price and lists above 5 the fifth.
    return LeggiCampoPulito(ArchivioArticoli, testo, posizione + std::clamp(listino, 1, 5));
  }
  return LeggiCampoNumPulito(ArchivioArticoli, testo, 10);
}

bool UnitaSecondaFormula(const QString& elenco, const QString& unita) {
  const QString e = elenco.trimmed().toUpper();
  const QString u = unita.trimmed().toUpper();
  if (e.isEmpty() || u.isEmpty()) return false;
  // Both sides are wrapped in blanks so that whole units are compared: "M" is not found in "KG
  // MT", while "MT" is.
  return (QLatin1Char(' ') + e + QLatin1Char(' '))
      .contains(QLatin1Char(' ') + u + QLatin1Char(' '));
}

bool UmConSecondaFormula(const QString& unita) {
  return UnitaSecondaFormula(UMFormulaQuantita, unita);
}

QString DescrizioneConColonneAgg(const ARTC* riga) {
  if (riga == nullptr) return {};
  QString risultato = riga->REC.DSCR;
  if (TestoVuoto(ColonneAggiuntiveMag)) return risultato.trimmed();
  QString modello = ColonneAggiuntiveMag;
  // The template is appended only if at least one column it names has a value; otherwise its fixed
  // text would follow the description with nothing to describe.
  bool pieno = false;
  for (int n = 1; n <= NumColonneAggDoc; ++n) {
    const QString segnaposto = QLatin1Char('$') + SiglaColonnaPrezzo(n);
    if (!modello.contains(segnaposto)) continue;
    const QString valore = riga->REC.ColAgg2[n].trimmed();
    if (!valore.isEmpty()) pieno = true;
    modello.replace(segnaposto, valore);
  }
  if (pieno) risultato += QLatin1Char(' ') + modello;
  return risultato.trimmed();
}

}  // namespace qo
