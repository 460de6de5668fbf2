/*
 * Binds a document to its customer or supplier: it finds or lets the user choose the registry
 * element, copies the party's fields into the header, and refreshes them later from the header
 * editor. CaricaDatiIntestatario is the entry point; it works on the global document key and
 * header, and the editor's change of party runs through it again. The address and destination
 * functions instead take a ControlliTestata by value and return the altered copy, which the editor
 * operations then write back to the window. The archive's PElemtr is the shared "current party",
 * so code that searches the archive for another purpose has to put it back.
 */
#include "document_header/party_binding.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_header/installed_services.h"
#include "document_header/number_chooser.h"
#include "document_header/recipient_code_window.h"
#include "documents/store/destination_payment_tables.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/due_date_code_builder.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "registry/values/placeholders.h"
#include "registry/windows/search_window.h"

#include <cmath>

namespace qo {

// Set by the first party chosen in a run of successive documents and reused for the following
// ones. The three variables belong together: the pointer is used only while the generation still
// matches, otherwise the code finds the element again.
ELEM* ElementoStessoCliente = nullptr;
// The internal code of ElementoStessoCliente and the count of element freeings it was taken
// at: a registry reloaded between two documents of a run finds the party again by its code.
std::int32_t CodiceStessoCliente = 0;
std::uint64_t GenerazioneStessoCliente = 0;
// Cleared before each party choice and set only from the answer of the choice by code, so it stays
// false when another rule supplies the party.
bool RipetiDocPrecedenteOk = false;
bool ClienteDocPresetOk = false;
// Used only together with ClienteDocPresetOk and only for the customer archive. A null preset with
// the flag on counts as no party chosen.
ELEM* ClienteDocPreset = nullptr;
double FidoIntestatario = 0.0;
double SaldoIntestatario = 0.0;
bool AddebitoBolloCliente = false;
QString NoteIntestatario;
bool MostraNoteIntestatario = false;

// Forgets the party of the run together with the preset and the figures shown. After it, the next
// document of a succession asks for its party again.
void AzzeraStatoIntestatario() {
  ElementoStessoCliente = nullptr;
  CodiceStessoCliente = 0;
  GenerazioneStessoCliente = 0;
  RipetiDocPrecedenteOk = false;
  ClienteDocPresetOk = false;
  ClienteDocPreset = nullptr;
  FidoIntestatario = 0.0;
  SaldoIntestatario = 0.0;
  AddebitoBolloCliente = false;
  NoteIntestatario.clear();
  MostraNoteIntestatario = false;
}

namespace {

namespace C = CampoIntestatario;

// The party code of a header whose party must be replaced (a copy into a type of the other
// side).
constexpr int CodiceIntestatarioDaSostituire = 9999993;

// A null element gives an empty string, so callers can read fields of a party that was not found
// without testing the pointer first.
QString Campo(const RecArchivio* a, const ELEM* e, int numero) {
  return e == nullptr ? QString() : LeggiCampoElementoNumPulito(a, e, numero);
}

// Only the first letter counts, in either case: "S", "si" and "SI" are yes, while an empty field
// or a missing party is no.
bool CampoSi(const RecArchivio* a, const ELEM* e, int numero) {
  return Campo(a, e, numero).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
}

double CampoNumero(const RecArchivio* a, const ELEM* e, int numero, int codice) {
  return ConvertiReale(Campo(a, e, numero), codice);
}

// The registry field of the party's returnables balance: none unless the type keeps them.
int CampoRimanenzeVuoti() {
  if (!GestioneVuoti) return 0;
  return DocDiVendita() ? C::VuotiClienti : C::VuotiFornitori;
}

// Field number 0 means the type keeps no returnables, and then the archive isn't read at all.
QString VuotiDaAnagrafica(const RecArchivio* a, const ELEM* e) {
  const int campo = CampoRimanenzeVuoti();
  return campo == 0 ? QString()
                    : ServiziDettaglioTestata().ConvertiRimanenzeVuoti(Campo(a, e, campo));
}

// The letter of the current type in the notes' tags ("#F" invoices ... "#V" retail sales).
QChar LetteraNoteTipo() {
  switch (TipoDocAttivo) {
    case 1:
      return QLatin1Char('F');
    case 2:
      return QLatin1Char('D');
    case 3:
      return QLatin1Char('O');
    case 4:
      return QLatin1Char('P');
    case 5:
      return QLatin1Char('U');
    case 6:
      return QLatin1Char('Q');
    case 7:
      return QLatin1Char('R');
    default:
      return QLatin1Char('V');
  }
}

// The element the binding takes: the first rule that applies. Null when none was chosen.
ELEM* ScegliIntestatario(RecArchivio* a, bool nuovaTestata) {
  // The order of these rules is their priority. The preset goes first and returns at once, even
  // when null, so no search window opens in that case.
  if (ClienteDocPresetOk && a == ArchivioClienti) return ClienteDocPreset;
  if (InserimentoInSuccessioneOk && StessoClienteOk && nuovaTestata &&
      ElementoStessoCliente != nullptr) {
    // A different generation means elements were freed since the pointer was taken, so it may
    // dangle and must not be followed. PElemtr is cleared before the search so that a failed one
    // does not leave the previous party to be taken as the result.
    if (GenerazioneStessoCliente != GenerazioneElementi()) {
      a->PElemtr = nullptr;
      CercaAnagraficaDoc(a, CodiceStessoCliente, false);
      ElementoStessoCliente = a->PElemtr;
      GenerazioneStessoCliente = GenerazioneElementi();
    }
    // When the remembered party is no longer found, the choice falls through to the rules below
    // instead of failing.
    if (ElementoStessoCliente != nullptr) return ElementoStessoCliente;
  }
  // Quick entry never opens a window: a code that is not found returns null, and the binding then
  // stops without a party.
  if (InserimentoRapidoOk && RicercaRapidaFornitore && !CodiceRicercaRapida.trimmed().isEmpty()) {
    const int codice = ConvertiInteroAvvisa(CodiceRicercaRapida);
    return CercaElementoPerNumero(a, codice, C::Codice) ? a->PElemtr : nullptr;
  }
  if (CercaClienteCodice) {
    bool ripeti = false;
    const bool scelto = ScegliDestinatarioCodice(a, ripeti);
    RipetiDocPrecedenteOk = ripeti;
    return scelto ? a->PElemtr : nullptr;
  }
  if (!RicercaElementi(a, RuoloIntestatario + QStringLiteral(" documento"), true, false, true,
                       false, false, true))
    return nullptr;
  return a->PElemtr;
}

// The VAT rows are counted from 1 to NumLineeIvaDoc. The due date code is cleared here too, and
// DatiDaAnagrafica gives it its final value afterwards.
void AzzeraTotaliTestata(Rec_TestFatt2v& t) {
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.TOTALI_IMP[i] = 0.0;
    t.ALQ_IVA[i] = 0.0;
  }
  t.TOT_IMPONIBILE = t.TOT_NON_SOGG = t.TOT_IMPOSTA = t.TOT_SCONTOF = t.TOT_FATTURA = 0.0;
  t.TotaleRitAcc = t.TotaleContrb = 0.0;
  t.COPASC9 = 0;
}

// The document type's starting values of a new header.
void ValoriTipoNuovaTestata(Rec_TestFatt2v& t) {
  t.NomeDoc.clear();
  // Passing true also sets the dates to the working date; the document number comes from
  // NumDocAttivo.
  InizializzaTestataNuova(true);
  t.SPEBOLLI = SpeseBolliIniz;
  t.SPEVARIE = SpeseVarieIniz;
  t.TrasportoDoc = TrasportoIniz;
  t.NotaCreditoOk = NotaCreditoIniz;
  t.ScontoPerc1 = t.ScontoForf3 = t.ScontoPercAgg = 0.0;
  t.IVAVARIE = static_cast<float>(IvaSpeseVarieIniz);
  t.IVATRASP = static_cast<float>(IvaTrasportoIniz);
  // Only a value still at 0 is changed, so a cash VAT type already in the header is kept.
  if (TipoDocInInsieme(TipiDocFatture) && IvaPerCassaOk && IvaPerCassaIniz && t.TpIvaPerCassa == 0)
    t.TpIvaPerCassa = 1;
  if (GestioneRitenuta) {
    t.PercRitAcc = static_cast<float>(PercRitenuta);
    t.PercImpRit = static_cast<float>(RitenutaSuPercImponibile ? PercImponibileRitenuta : 0.0);
    t.PercContrb3 = static_cast<float>(PercContributi);
    t.IvaContrb3 = static_cast<float>(IvaContributi);
  } else {
    t.PercRitAcc = t.PercImpRit = t.PercContrb3 = t.IvaContrb3 = 0.0f;
  }
  t.SCONTO2PERC = t.SCONTO3PERC = 0;
  AzzeraTotaliTestata(t);
}

// The additional data and the header's fields taken from the party's record.
void DatiDaAnagrafica(RecArchivio* a, const ELEM* e, bool nuovaTestata) {
  // A reference to the global header, so every assignment below changes the current document at
  // once.
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const bool vendita = DocDiVendita();
  REC_254 record;
  TestoChiaveElemento(e, record);
  // The additional data: each question with its answer expanded from the party's fields.
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    t.DOMANDE3[n] = NomeDatoAggiuntivo[n];
    // The default answer goes through two substitutions, first the document's placeholders and
    // then the party's record fields. They run before the header fields below are filled from the
    // new party.
    EspandiCampiRecord(SostituisciCampiDoc(RispostaDatoAggiuntivo[n]), a, record, t.RISPOSTE3[n]);
  }
  // Invoices before 2009 warn of a party with neither VAT number nor tax code.
  if (TipoDocAttivo == TipoDocFattura && AnnoDocAttivo < 2009 &&
      (NumCampoAttivo(a, C::PartitaIva) > 0 || NumCampoAttivo(a, C::CodiceFiscale) > 0) &&
      Campo(a, e, C::PartitaIva).isEmpty() && Campo(a, e, C::CodiceFiscale).isEmpty() &&
      (a->DAT.ControllarePivaOk || a->DAT.ControllareCFisOk) && ControlloPartitaIva == 1)
    Avvisa(QStringLiteral("Cliente senza Partita IVA"));
  // The party's name, address, tax data, e-invoice choice and destination.
  t.DestFattNom1 = Campo(a, e, C::Nome1);
  t.DestFattNom2 = Campo(a, e, C::Nome2);
  t.DestFattInd = Campo(a, e, C::Indirizzo);
  t.DestFattCit = Campo(a, e, C::Citta);
  t.Prov = Campo(a, e, C::Provincia);
  t.Cap = Campo(a, e, C::Cap);
  t.Zona = Campo(a, e, C::Regione);
  t.PartitaIva = Campo(a, e, C::PartitaIva);
  t.CodiceFisc = Campo(a, e, C::CodiceFiscale);
  t.SplitPaymentOk = vendita && CampoSi(a, e, C::SplitPayment);
  // The type decides first: 1 and 3 force the electronic invoice on, 0 leaves it to the party's
  // own yes/no field, and any other value turns it off.
  switch (DocumentoElettronicoIniz) {
    case 1:
    case 3:
      t.FatturaPaOk = true;
      break;
    case 0:
      t.FatturaPaOk = CampoSi(a, e, C::FatturaElettronica);
      break;
    default:
      t.FatturaPaOk = false;
      break;
  }
  t.NumUtenteIns5 = static_cast<std::uint8_t>(CodiceUtenteCorrente());
  t.NumUtenteMod5 = 0;
  if (vendita) {
    t.DestMercNom = Campo(a, e, C::DestNome);
    t.DestMercInd = Campo(a, e, C::DestIndirizzo);
    t.DestMercCit = Campo(a, e, C::DestCitta);
    t.sRegPnotaDoc2.clear();
  } else {
    t.DestMercNom.clear();
    t.DestMercInd.clear();
    t.DestMercCit.clear();
    // For purchases the supplier's category A field goes into sRegPnotaDoc2, and the goods
    // destination is left empty; for sales it is the reverse.
    t.sRegPnotaDoc2 = Campo(a, e, C::CategoriaA);
  }
  t.sVuotiDoc = VuotiDaAnagrafica(a, e);
  // Withholding, contributions, CONAI exemption, price list, categories, notes, discounts
  // and payment terms from the party.
  if (GestioneRitenuta) {
    const int campoRitenuta = vendita ? C::RitenutaClienti : C::RitenutaFornitori;
    const double ritenuta = CampoNumero(a, e, campoRitenuta, CodFormatoPerc);
    // A zero or empty rate in the party's record means "no own rate", so the type's value set
    // earlier stays in force. The same holds for the contributions and the CONAI exemption below.
    if (ritenuta != 0.0) t.PercRitAcc = static_cast<float>(ritenuta);
    // The contributions rate is read from the field right after the withholding one, so the two
    // field numbers have to stay consecutive on both the customer and supplier sides.
    const double contributi = CampoNumero(a, e, campoRitenuta + 1, CodFormatoPerc);
    if (contributi != 0.0) {
      t.PercContrb3 = static_cast<float>(contributi);
      t.IvaContrb3 = static_cast<float>(IvaContributi);
    }
  }
  const double esenzione = CampoNumero(a, e, C::EsenzioneConai, CodFormatoPerc);
  if (esenzione != 0.0) t.PercEsenzCONAI = static_cast<float>(esenzione);
  // Must be set before ScontiTestataDaAnagrafica is called below, because that function reads the
  // price list from the header.
  t.Listino = ConvertiIntero(Campo(a, e, C::Listino));
  // A party counts as new only when both its turnover and its last supply are empty.
  t.NuovoCli = Campo(a, e, C::Fatturato).isEmpty() && Campo(a, e, C::UltimaFornitura).isEmpty();
  if (nuovaTestata) t.NomeDoc = NomeDocumento;
  const int primaCategoria = vendita ? C::CategoriaA : C::CategoriaAFornitori;
  // The three categories sit in consecutive registry fields starting from primaCategoria.
  t.CodCli1 = ConvertiIntero(Campo(a, e, primaCategoria));
  t.CodCli2 = ConvertiIntero(Campo(a, e, primaCategoria + 1));
  t.CodCli3 = ConvertiIntero(Campo(a, e, primaCategoria + 2));
  if (NumUtenteInCodice3Ok) {
    const int utente = t.NumUtenteIns5;
    // Overrides the party's third category with the user's number. Codes above 200 are brought
    // back by 200: user 205 is stored as 5, while 200 stays 200.
    t.CodCli3 = utente > 200 ? utente - 200 : utente;
  }
  NoteIntestatario = a->DAT.NcNote > 0 ? Campo(a, e, a->DAT.NcNote) : QString();
  const QString note = NoteIntestatario.toUpper();
  // "#T" shows the notes for every document type, otherwise the tag must carry the current type's
  // letter. With type 3, a note containing "#o" is shown because the text was put in upper case,
  // while one with only "#F" is not.
  MostraNoteIntestatario =
      note.contains(QLatin1String("#T")) || note.contains(QLatin1Char('#') + LetteraNoteTipo());
  ScontiTestataDaAnagrafica(Campo(a, e, C::Sconto));
  const QString scadenze = Campo(a, e, C::CodiceScadenze);
  double codice = 0.0;
  // The code is read as a real number and rounded to the nearest integer. An empty or unreadable
  // field gives CodiceNessunaScadenza rather than 0.
  t.COPASC9 = !scadenze.isEmpty() && ConvertiNumero(scadenze, codice, 0)
                  ? static_cast<std::int32_t>(std::lround(codice))
                  : CodiceNessunaScadenza;
}

// The party's name and address from its record into the controls' record.
void IndirizzoDaAnagrafica(ControlliTestata& c, const RecArchivio* a, const ELEM* e) {
  c.Nome1 = Campo(a, e, C::Nome1);
  c.Nome2 = Campo(a, e, C::Nome2);
  c.Indirizzo = Campo(a, e, C::Indirizzo);
  c.Cap = Campo(a, e, C::Cap);
  c.Citta = Campo(a, e, C::Citta);
  c.Provincia = Campo(a, e, C::Provincia);
  c.Zona = Campo(a, e, C::Regione);
}

}  // namespace

// Both the window's option and a type from 1 to 4 are required. ControlliDaAnagrafica and
// AggiornaDaAnagrafica share this test, so the destination is written to the window exactly when
// it was recomputed.
bool DestinazioneDaAnagraficaAmmessa(const ControlliTestata& c, int tipo) {
  return c.AggiornaDestinazione && tipo >= 1 && tipo <= 4;
}

// Works on a copy of the controls: what is not overwritten here, such as a destination that may
// not be updated, comes back as it was shown.
ControlliTestata ControlliDaAnagrafica(ControlliTestata c, const RecArchivio* a, const ELEM* e,
                                       int tipo) {
  IndirizzoDaAnagrafica(c, a, e);
  c.PartitaIva = Campo(a, e, C::PartitaIva);
  c.CodiceFiscale = Campo(a, e, C::CodiceFiscale);
  if (DestinazioneDaAnagraficaAmmessa(c, tipo)) {
    c.DestinazioneNome = PulisciTesto(Campo(a, e, C::DestNome));
    c.DestinazioneIndirizzo = PulisciTesto(Campo(a, e, C::DestIndirizzo));
    c.DestinazioneCitta = Campo(a, e, C::DestCitta);
  }
  return c;
}

// Picks one of three results and flags which group of controls it filled, so the caller writes
// only that group. The element's own destination is used when only a destination is wanted and one
// is given; its address replaces the party's when neither destination option is on; otherwise its
// name and address become the destination.
DestinazioneTrovata DestinazioneDaElemento(ControlliTestata c, const RecArchivio* a, const ELEM* e,
                                           bool soloDestinazione) {
  DestinazioneTrovata esito;
  const QString nomeDestinazione = Campo(a, e, C::DestNome);
  // "IDEM", in any case, means the goods go to the party's own address, so it is treated like an
  // empty destination and the last branch builds it from the main address.
  if (soloDestinazione && !nomeDestinazione.isEmpty() &&
      nomeDestinazione.toUpper() != QLatin1String("IDEM")) {
    c.DestinazioneNome = nomeDestinazione;
    c.DestinazioneIndirizzo = Campo(a, e, C::DestIndirizzo);
    c.DestinazioneCitta = Campo(a, e, C::DestCitta);
    esito.Destinazione = true;
  } else if (!soloDestinazione && !c.AggiornaDestinazione) {
    IndirizzoDaAnagrafica(c, a, e);
    esito.Indirizzo = true;
    esito.PersonaFisica = CampoSi(a, e, C::PersonaFisica);
  } else {
    c.DestinazioneNome =
        (Campo(a, e, C::Nome1) + QLatin1Char(' ') + Campo(a, e, C::Nome2)).trimmed();
    c.DestinazioneIndirizzo = Campo(a, e, C::Indirizzo);
    // Postcode, town and province are joined into one line, as in "20100 Milano MI". The outer
    // trim removes the spaces left by an empty first or last part.
    c.DestinazioneCitta = (Campo(a, e, C::Cap) + QLatin1Char(' ') + Campo(a, e, C::Citta) +
                           QLatin1Char(' ') + Campo(a, e, C::Provincia))
                              .trimmed();
    esito.Destinazione = true;
  }
  esito.Controlli = std::move(c);
  return esito;
}

// Each CampoSuccessivo call takes the next field off the local copy of the row, so the order of
// the calls is the order of the columns: name, address, town, then the point of sale.
DestinazioneScelta DestinazioneDaTabella(ControlliTestata c, const QString& riga) {
  QString lista = riga;
  c.DestinazioneNome = CampoSuccessivo(lista);
  c.DestinazioneIndirizzo = CampoSuccessivo(lista);
  c.DestinazioneCitta = CampoSuccessivo(lista);
  return {std::move(c), CampoSuccessivo(lista).trimmed()};
}

// Writes the first three columns in the same order in which DestinazioneDaTabella reads them; the
// two must change together.
QString DescrizioneTabellaDestinazioni(const ControlliTestata& c) {
  return FormattaCampo(c.DestinazioneNome) + FormattaCampo(c.DestinazioneIndirizzo) +
         FormattaCampo(c.DestinazioneCitta);
}

// For a party that is not a natural person the two labels stay empty and only the flag is
// returned.
AspettoCognomeNome CalcolaCognomeNome(bool persona, const QString& nome1, const QString& nome2) {
  AspettoCognomeNome a;
  a.Persona = persona;
  if (!persona) return a;
  QString cognome, nome;
  DividiNomeCognome(nome1, nome2, cognome, nome);
  // A "&" shows as itself, not as an accelerator; a long name goes without its prefix.
  const auto etichetta = [](const QString& prefisso, QString testo) {
    // The added character counts in the length: "Rossi & C" becomes "Rossi && C", 10 characters. A
    // text of 24 still gets its prefix, one of 25 is shown alone.
    const qsizetype e = testo.indexOf(QLatin1Char('&'));
    if (e >= 0) testo.insert(e, QLatin1Char('&'));
    return testo.size() <= 24 ? prefisso + testo : testo;
  };
  a.Cognome = etichetta(QStringLiteral("Cognome: "), cognome);
  a.Nome = etichetta(QStringLiteral("Nome: "), nome);
  return a;
}

// Returns false when there is no archive, when an existing document has no party, or when no party
// was chosen. The output nuovo is true only if a party was chosen here, not when the document
// already named one. An existing party keeps the header's values, with only the gaps filled; a
// chosen one has its data copied over them.
bool CaricaDatiIntestatario(RecArchivio* archivio, bool& nuovo, bool esistente, bool nuovaTestata) {
  // Start from the current document type's parameters, with no party notes shown.
  MostraNoteIntestatario = false;
  nuovo = false;
  CaricaParamDocCorrente();
  if (archivio == nullptr) return false;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // A number chosen free for a new document that another station filled meanwhile: its
  // document is not this one. This one starts new; the save takes the next free number.
  const bool numeroNuovo = NumeroNuovoScelto;
  // The flag is read once and cleared, so it applies to this load alone and cannot empty a
  // document opened later.
  NumeroNuovoScelto = false;
  if (numeroNuovo && !esistente && ChiaveDocAttiva.REC.NOMECLIFATT > 0) {
    AzzeraChiaveDoc();
    AzzeraTestataDoc();
    LiberaRigheDoc();
  }
  // Read after the reset above, so that a document discarded there does not bring its party into
  // the new one. Zero and negative codes both mean "no party yet".
  const std::int32_t codice = ChiaveDocAttiva.REC.NOMECLIFATT;
  ELEM* e = nullptr;
  if (codice > 0) {
    // The document already names its party: find it, and fill what the header lacks.
    if (t.NOMECLIFATT != codice) t.NOMECLIFATT = codice;
    // With no elements loaded the search is skipped and the archive's current element is used as
    // it is. If that is null, the fields read below come back empty.
    if (archivio->PE != nullptr) CercaAnagraficaDoc(archivio, codice, true);
    e = archivio->PElemtr;
    if (DocDiAcquisto() && t.sRegPnotaDoc2.trimmed().isEmpty())
      t.sRegPnotaDoc2 = Campo(archivio, e, C::CategoriaA);
    if (CampoRimanenzeVuoti() != 0 && t.sVuotiDoc.trimmed().isEmpty())
      t.sVuotiDoc = VuotiDaAnagrafica(archivio, e);
  } else {
    // An existing document must name its party.
    if (esistente) {
      MostraErrore(QStringLiteral("Documento n.") + QString::number(NumDocAttivo) +
                   QStringLiteral(" inesistente"));
      return false;
    }
    // A new document: the person chooses the party.
    RipetiDocPrecedenteOk = false;
    e = ScegliIntestatario(archivio, nuovaTestata);
    if (e == nullptr) return false;
    // The party may come from the preset or from the remembered element, without a search having
    // moved the archive, so the current element is aligned here for the code that reads PElemtr
    // later.
    archivio->PElemtr = e;
    e->ValidoSel = true;
    // Entry in succession for the same party remembers the first one chosen.
    if (InserimentoInSuccessioneOk && StessoClienteOk && ElementoStessoCliente == nullptr) {
      ElementoStessoCliente = e;
      CodiceStessoCliente = e->CodiceInt;
      GenerazioneStessoCliente = GenerazioneElementi();
    }
    nuovo = true;
    ChiaveDocAttiva.REC.NOMECLIFATT = e->CodiceInt;
    t.NOMECLIFATT = e->CodiceInt;
    // A new header takes the type's values, then the party's.
    if (nuovaTestata) ValoriTipoNuovaTestata(t);
    // Has to follow the type's values: the party's nonzero rates replace them, and the totals
    // reset there would otherwise wipe the due date code set here.
    DatiDaAnagrafica(archivio, e, nuovaTestata);
  }
  // The party's credit limit, balance and stamp charge, and the rows' colours.
  if (CampoRimanenzeVuoti() == 0) t.sVuotiDoc.clear();
  FidoIntestatario = ConvertiReale(Campo(archivio, e, C::Fido), CodFormatoImporti);
  SaldoIntestatario = ConvertiReale(Campo(archivio, e, C::Saldo), CodFormatoImporti);
  AddebitoBolloCliente = CampoSi(archivio, e, C::AddebitoBollo);
  ImpostaColoreRigheDoc();
  return true;
}

// Resets number, print, stock and collection state of the header. With date false the dates
// already in it are left alone.
void InizializzaTestataNuova(bool date) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.NumDoc = NumDocAttivo;
  if (date) {
    // Called before the working day, month and year are read; all four dates of the header then
    // start from the same day.
    ImpostaDataLavoro();
    const auto g = static_cast<std::uint16_t>(GiornoLavoro);
    const auto m = static_cast<std::uint16_t>(MeseLavoro);
    const auto a = static_cast<std::uint16_t>(AnnoLavoro);
    t.DGG = g;
    t.DMM = m;
    t.DAA = a;
    t.IncG = g;
    t.IncM = m;
    t.IncA = a;
    t.RgG = static_cast<std::uint8_t>(g);
    t.RgM = static_cast<std::uint8_t>(m);
    t.RgA = a;
    t.CpG = static_cast<std::uint8_t>(g);
    t.CpM = static_cast<std::uint8_t>(m);
    t.CpA = a;
  }
  AggiornaNumeroFiscale();
  t.StampatoDoc3 = 0;
  t.TrasfIncass = false;
  t.ScaricatoMag = 0;
  t.TipoIncasso.clear();
  t.ImpIncasso = 0.0;
  StatoStampatoTestata = 0;
  StatoScaricatoTestata = 0;
}

// The party's discount goes into the header only when the discount mode comes out as 1. In any
// other mode the three percentages are zeroed, so none is left over from a previous party.
void ScontiTestataDaAnagrafica(const QString& sconto) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  int modo = TipoScontoDettaglio;
  int listino = t.Listino;
  ModoScontoDettaglio(modo, listino);
  if (modo != 1) {
    t.ScontoPerc1 = 0.0;
    t.SCONTO2PERC = t.SCONTO3PERC = 0;
    return;
  }
  LeggiScontiComposti(sconto, QStringLiteral("Sconto"), t.ScontoPerc1, t.SCONTO2PERC,
                      t.SCONTO3PERC);
}

// --- The header editor's party operations.

void CambiaDestinatarioDoc(bool senzaDomanda) {
  RecArchivio* a = ArchivioIntestatario;
  if (a == nullptr) return;
  if (!senzaDomanda && !ConfermaTradotto(QStringLiteral("Confermi cambio ") + RuoloIntestatario +
                                         QStringLiteral(" documento")))
    return;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // Keep the additional data and the current party, to put back if no new party is chosen.
  const DomandeDoc domande = t.DOMANDE3;
  const DomandeDoc risposte = t.RISPOSTE3;
  // Runs before the party codes are saved and before the binding rewrites the header.
  RegistraTestata(false);
  const std::int32_t codicePrima = ChiaveDocAttiva.REC.NOMECLIFATT;
  const std::int32_t intestatarioPrima = t.NOMECLIFATT;
  ELEM* elementoPrima = a->PElemtr;
  // A code that is not positive sends CaricaDatiIntestatario down the path that chooses a party;
  // with the old code it would simply find the same party again.
  ChiaveDocAttiva.REC.NOMECLIFATT = -1;
  // Bind the newly chosen party and show the header again with it.
  bool nuovo = false;
  // The last argument is false because the header is not new: its number, dates and type values
  // stay, and only the party's data are replaced.
  if (CaricaDatiIntestatario(a, nuovo, false, false)) {
    t.sFattutaPa.clear();
    if (!t.BloccaScadOk) {
      t.sScadDoc.clear();
      ServiziDettaglioTestata().RicalcolaScadenzeDaAnagrafica();
    }
    MostraTestata(true);
    // The binding has already overwritten the questions and answers with the new party's. Unless
    // the window is there and says to update them, the saved ones return and are shown again.
    if (FormMfat1 == nullptr || !FormMfat1->AggiornaDatiAggiuntiviScelto()) {
      t.DOMANDE3 = domande;
      t.RISPOSTE3 = risposte;
      MostraDatiAggiuntivi();
    }
    SegnaDocModificato();
  } else {
    ChiaveDocAttiva.REC.NOMECLIFATT = codicePrima;
    t.NOMECLIFATT = intestatarioPrima;
    a->PElemtr = elementoPrima;
  }
  // Show the party's name, the new one or the one kept.
  MostraCognomeNome(0);
}

// Rereads the party already bound, without choosing another, and works on the window's controls
// rather than on the header record.
void AggiornaDaAnagrafica() {
  RecArchivio* a = ArchivioIntestatario;
  if (a == nullptr || a->PElemtr == nullptr) return;
  const ControlliTestata c =
      ControlliDaAnagrafica(LeggiControlliTestata(), a, a->PElemtr, TipoDocAttivo);
  const bool destinazione = DestinazioneDaAnagraficaAmmessa(c, TipoDocAttivo);
  ScriviControlliIntestatario(c, true, true, destinazione);
  // The warning judges the names and fiscal codes shown, not the header's.
  Rec_TestFatt2v mostrata = TestataDocAttiva.REC;
  mostrata.PartitaIva = c.PartitaIva;
  mostrata.CodiceFisc = c.CodiceFiscale;
  mostrata.DestFattNom1 = c.Nome1;
  mostrata.DestFattNom2 = c.Nome2;
  AvvisoClienteSenzaPiva(a->DAT.ControllarePivaOk || a->DAT.ControllareCFisOk, TipoDocAttivo,
                         AnnoDocAttivo, mostrata);
  if (destinazione) AggiornaTitoloTestata();
  SegnaDocModificato();
  MostraCognomeNome(0);
}

// Borrows the party's archive to look up a destination. The search moves the current element, so
// it is put back at the end whatever the outcome; otherwise the document's party would appear to
// be the destination chosen.
void CercaDestinazioneMerce(RecArchivio* archivio, bool soloDestinazione) {
  if (archivio == nullptr) return;
  ELEM* corrente = archivio->PElemtr;
  if (RicercaElementi(archivio, QStringLiteral("Destinazione Merce"), true, false, false, false,
                      false, true) &&
      archivio->PElemtr != nullptr) {
    const DestinazioneTrovata d = DestinazioneDaElemento(LeggiControlliTestata(), archivio,
                                                         archivio->PElemtr, soloDestinazione);
    ScriviControlliIntestatario(d.Controlli, d.Indirizzo, false, d.Destinazione);
    // The mode is passed explicitly because the address now belongs to the element found, while
    // mode 0 would read the flag of the archive's current party.
    if (d.Indirizzo) MostraCognomeNome(d.PersonaFisica ? 2 : 1);
    SegnaDocModificato();
  }
  archivio->PElemtr = corrente;
}

// Each party has its own table, named by its code and archive number: party 125 of archive 2 gives
// "Dm_125_2.tab". Supplier orders share a single table, since there the goods go to the user's own
// sites.
QString NomeTabellaDestinazioni() {
  if (TipoDocAttivo == TipoDocOrdineFornitore) return QStringLiteral("DestMerceUtente.tab");
  const int numero = ArchivioIntestatario != nullptr ? ArchivioIntestatario->NUMARCH : 0;
  QString nome = QStringLiteral("Dm_") + QString::number(TestataDocAttiva.REC.NOMECLIFATT) +
                 QLatin1Char('_') + QString::number(numero) + QStringLiteral(".tab");
  QString stampabile;
  for (const QChar c : nome)
    if (c.isPrint()) stampabile += c;
  return stampabile;
}

void ScegliDestinazioneMerce() {
  if (!DocModificabileOk) return;
  const ControlliTestata c = LeggiControlliTestata();
  QString scelta;
  ApriTabellaDestPag(c.Nome1, NomeTabellaDestinazioni(), DescrizioneTabellaDestinazioni(c), scelta,
                     TabellaDestinazioni);
  if (!SceltaTabellaDestPag) return;
  const DestinazioneScelta d = DestinazioneDaTabella(c, scelta);
  ScriviControlliIntestatario(d.Controlli, false, false, true);
  if (!d.PuntoVendita.isEmpty()) {
    // The new answer is written after the registration and before the redisplay, so that neither
    // step works on the old answer 6.
    RegistraDatiAggiuntivi();
    TestataDocAttiva.REC.RISPOSTE3[6] = d.PuntoVendita;
    MostraDatiAggiuntivi();
  }
  SegnaDocModificato();
  AggiornaTitoloTestata();
}

// Mode 0 takes the natural person flag from the current party, 2 forces it on and any other value
// forces it off. Purchases, or an archive without that field active, never split the name.
void MostraCognomeNome(int modo) {
  TFormMfat1& f = FinestraTestata();
  RecArchivio* a = ArchivioIntestatario;
  bool persona = false;
  if (DocDiVendita() && a != nullptr && NumCampoAttivo(a, C::PersonaFisica) > 0) {
    if (modo == 0)
      persona = CampoSi(a, a->PElemtr, C::PersonaFisica);
    else
      persona = modo == 2;
  }
  const ControlliTestata c = LeggiControlliTestata();
  f.ApplicaCognomeNome(CalcolaCognomeNome(persona, c.Nome1, c.Nome2));
}

}  // namespace qo
