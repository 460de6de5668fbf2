// The parties of the FatturaPA header: the seller, its fiscal representative, the buyer, the
// third intermediary and the issuing party, for the ordinary and the simplified format, with
// the company as seller and the addressee as buyer or the roles swapped for a self-invoice.

#include "einvoice/writer/writer_frame.h"

#include "einvoice/tables/einvoice_code_tables.h"
#include "foundation/text/number_format.h"
#include "registry/values/person_names.h"
#include "registry/values/value_checks.h"

namespace qo::scrittura_fe {

namespace {

// The Chi texts are the tails of the messages in ControllaNomeAzienda: "Inserire il Nome " plus
// ChiCedente reads "Inserire il Nome del Cedente / Prestatore".
const QString ChiCedente = QStringLiteral("del Cedente / Prestatore");
const QString ChiRappresentante =
    QStringLiteral("del Rappresentante fiscale in Italia del Cedente / Prestatore");

// The addressee of the document, as the groups read it.
struct Destinatario {
  // Both forms of the name are kept side by side: nome and cognome for a natural person,
  // denominazione for anyone else. CheckBox_Fis6 picks between them when the name is checked or
  // written.
  QString paese, codice, codiceFiscale, nome, cognome, denominazione, cap;
};

// Gathers the addressee's values once, before any element is written, so that the same values
// serve whether the addressee ends up as buyer or as seller.
Destinatario LeggiDestinatario(const Scrittore& s) {
  Destinatario d;
  DividiPartitaIva(s.testata.PartitaIva, s.dati.Ed_IT6, d.paese, d.codice);
  d.codiceFiscale = SenzaSpazi(s.testata.CodiceFisc);
  // The option drops the tax code only when a VAT code is present, so it can't by itself leave the
  // addressee without any identifier. It has to follow the split above, which fills d.codice.
  if (s.impostazioni.omettiCodiceFiscale && !d.codice.isEmpty()) d.codiceFiscale.clear();
  // The surname is passed before the first name here, the reverse of their order in Destinatario.
  DividiNomeCognome(s.testata.DestFattNom1, s.testata.DestFattNom2, d.cognome, d.nome);
  d.denominazione = (s.testata.DestFattNom1 + QLatin1Char(' ') + s.testata.DestFattNom2).trimmed();
  // A foreign addressee gets the fixed postcode 00000 whatever was typed, so the postcode test in
  // DestinatarioCompleto can't fail for it.
  d.cap = s.estero ? QStringLiteral("00000") : s.testata.Cap;
  return d;
}

// The addressee's name and seat are complete (the simplified format writes them only then).
bool DestinatarioCompleto(const Scrittore& s, const Destinatario& d) {
  // A natural person needs both first name and surname. The denominazione was trimmed when it was
  // read, so a plain emptiness test is enough for it.
  const bool nome = s.dati.CheckBox_Fis6
                        ? !d.nome.trimmed().isEmpty() && !d.cognome.trimmed().isEmpty()
                        : !d.denominazione.isEmpty();
  // The province is not required here: SedeDestinatario writes it as an optional element, and
  // leaves it out altogether for a foreign addressee.
  return nome && !s.testata.DestFattInd.trimmed().isEmpty() && !d.cap.trimmed().isEmpty() &&
         !s.testata.DestFattCit.trimmed().isEmpty();
}

void IdentificativiDestinatario(Scrittore& s, const Destinatario& d, const QString& etichetta,
                                bool conCodiceFiscale = true) {
  // Without a VAT code the whole group is left out, country included, because a private buyer may
  // be identified by the tax code alone.
  if (!d.codice.isEmpty()) {
    s.Apri("IdFiscaleIVA", etichetta);
    s.Elemento("IdPaese", d.paese, 2, 2);
    s.Elemento("IdCodice", d.codice, 28, 1);
    s.Chiudi();
    s.ControllaPartitaIva(s.dati.Ed_IT6, d.codice);
  }
  if (conCodiceFiscale) {
    s.ElementoOpz("CodiceFiscale", d.codiceFiscale, 16, 11);
    s.ControllaCodiceFiscale(s.dati.Ed_IT6, d.codiceFiscale);
  }
}

// Writes no elements: it only reports on the identifiers, as LeggiDestinatario left them. A tax
// code dropped by the option therefore counts as absent here.
void ControlliDestinatario(Scrittore& s, const Destinatario& d) {
  if (d.codice.isEmpty() && d.codiceFiscale.isEmpty())
    s.Errore(QStringLiteral("Codice 00417 - Almeno uno dei campi Partita IVA e Codice Fiscale "
                            "del Cliente deve essere valorizzato."));
  // Italian bodies other than VAT holders have numeric tax codes beginning with 8 or 9, so a code
  // such as 80012345678 in the VAT field draws a warning. Only the first digit is looked at.
  if (d.codice.startsWith(QLatin1Char('8')) || d.codice.startsWith(QLatin1Char('9')))
    s.Avviso(QStringLiteral("E' stato inserito il Codice Fiscale nella Partita IVA del Cliente"));
}

// Opens no group of its own: the ordinary format calls it inside Anagrafica, while the simplified
// one calls it directly in the seller or in AltriDatiIdentificativi.
void NomeDestinatario(Scrittore& s, const Destinatario& d) {
  if (s.dati.CheckBox_Fis6) {
    s.Elemento("Nome", d.nome, 60, 1);
    s.Elemento("Cognome", d.cognome, 60, 1);
    s.ControllaCognome(d.cognome);
  } else {
    s.Elemento("Denominazione", d.denominazione, 80, 1);
  }
}

void SedeDestinatario(Scrittore& s, const Destinatario& d, const QString& etichetta) {
  s.Apri("Sede", etichetta);
  s.Elemento("Indirizzo", s.testata.DestFattInd, 60, 1);
  // Abroad the postcode is an optional element holding the 00000 set by LeggiDestinatario; in
  // Italy the typed postcode is a required one.
  if (s.estero)
    s.ElementoOpz("CAP", d.cap, 5, 5);
  else
    s.Elemento("CAP", d.cap, 5, 5);
  s.Elemento("Comune", s.testata.DestFattCit, 60, 1);
  // A province left over in the data of a foreign addressee is not written.
  if (!s.estero) s.ElementoOpz("Provincia", s.testata.Prov, 2, 2);
  s.Elemento("Nazione", s.dati.Ed_IT6, 2, 2);
  s.Chiudi();
}

void StabileOrganizzazioneDestinatario(Scrittore& s, const QString& etichetta) {
  const DatiFatturaElettronica& f = s.dati;
  // Both the tick and an address are needed: a ticked box with a blank address writes nothing and
  // reports nothing.
  if (!f.CheckBox_143_StabOrg || f.Ed_1431_Ind.trimmed().isEmpty()) return;
  // The establishment's own country decides the form of its address, independently of s.estero. A
  // blank country counts as IT, so the typed postcode is then written and the province may follow.
  const QString paese = NazioneOIt(f.Ed_1436_Naz);
  const bool italia = paese == QLatin1String("IT");
  s.Apri("StabileOrganizzazione", etichetta);
  s.Elemento("Indirizzo", f.Ed_1431_Ind, 60, 1);
  if (italia)
    s.Elemento("CAP", f.Ed_1433_Cap, 5, 5);
  else
    s.ElementoOpz("CAP", QStringLiteral("00000"), 5, 5);
  s.Elemento("Comune", f.Ed_1434_Cit, 60, 1);
  if (italia) s.ElementoOpz("Provincia", f.Ed_1435_Prov, 2, 2);
  s.Elemento("Nazione", paese, 2, 2);
  s.Chiudi();
}

// With conDatiAnagrafici false the identifier and the name sit directly in RappresentanteFiscale;
// with true they are wrapped in DatiAnagrafici and Anagrafica. The function also changes the
// document data in s.dati.
void RappresentanteDestinatario(Scrittore& s, const QString& etichetta, bool conDatiAnagrafici) {
  DatiFatturaElettronica& f = s.dati;
  QString paese, codice;
  DividiPartitaIva(f.Ed_14412_Iva, NazioneOIt(f.Ed_14411_IdP), paese, codice);
  // The split code is stored back before the early return below, so the field is rewritten even
  // when the group is not written.
  f.Ed_14412_Iva = codice;
  if (!f.CheckBox_144_RapprIt || f.Ed_14412_Iva.trimmed().isEmpty()) return;
  s.Apri("RappresentanteFiscale");
  f.Ed_14411_IdP = NazioneOIt(f.Ed_14411_IdP);
  if (conDatiAnagrafici) s.Apri("DatiAnagrafici");
  s.Apri("IdFiscaleIVA", etichetta);
  s.Elemento("IdPaese", paese, 2, 2);
  s.Elemento("IdCodice", f.Ed_14412_Iva, 28, 1);
  s.Chiudi();
  s.ControllaPartitaIva(f.Ed_14411_IdP, f.Ed_14412_Iva);
  const bool denominazione = !f.Ed_1442_RagSoc.trimmed().isEmpty();
  const bool nome = !f.Ed_1443_Nome.trimmed().isEmpty();
  const bool cognome = !f.Ed_1444_Cogn.trimmed().isEmpty();
  // Exactly one form of the name is accepted: a denominazione alone, or first name and surname
  // together. A denominazione plus a surname is an error, and so is a first name alone.
  if ((denominazione && (nome || cognome)) || (!denominazione && (!nome || !cognome)))
    s.Errore(QString::fromUtf8(
        "Come “Rappresentante Fiscale” o si inserisce la Denominazione (nel caso di Persona NON "
        "Fisica) o si inserisce Cognome e Nome (nel caso di Persona Fisica)"));
  if (conDatiAnagrafici) s.Apri("Anagrafica");
  // When both forms are filled in, the denominazione is the one chosen for writing.
  if (denominazione) {
    s.Elemento("Denominazione", f.Ed_1442_RagSoc, 80, 1);
  } else {
    s.Elemento("Nome", f.Ed_1443_Nome, 60, 1);
    s.Elemento("Cognome", f.Ed_1444_Cogn, 60, 1);
  }
  // These two closings match Anagrafica and DatiAnagrafici, opened under the same flag; the last
  // one below closes RappresentanteFiscale.
  if (conDatiAnagrafici) {
    s.Chiudi();
    s.Chiudi();
  }
  s.Chiudi();
}

// Unlike the addressee's, the company's VAT group is opened unconditionally. The caller must
// already have opened the element that is to contain it.
void IdentificativiAzienda(Scrittore& s, const QString& etichetta, bool conCodiceFiscale = true) {
  const RecDatiMittenteFE& a = s.azienda;
  s.Apri("IdFiscaleIVA", etichetta);
  s.Elemento("IdPaese", a.IdPaese, 2, 2);
  s.Elemento("IdCodice", SenzaSpazi(a.IdCodice), 28, 1);
  s.Chiudi();
  s.ControllaPartitaIva(a.IdPaese, a.IdCodice);
  if (conCodiceFiscale) {
    s.ElementoOpz("CodiceFiscale", a.CodiceFiscale, 16, 11);
    s.ControllaCodiceFiscale(a.IdPaese, a.CodiceFiscale);
  }
}

// The company name check: the fields that do not apply are emptied, a missing name reported.
void ControllaNomeAzienda(Scrittore& s, bool fisica, QString& denominazione, QString& nome,
                          QString& cognome, const QString& chi) {
  // The callers pass fields of s.azienda by reference, so what is emptied here stays empty for the
  // rest of the writing. In the branch for a natural person both missing parts are reported, each
  // with its own message.
  if (fisica) {
    denominazione.clear();
    if (nome.trimmed().isEmpty()) s.Errore(QStringLiteral("Inserire il Nome ") + chi);
    if (cognome.trimmed().isEmpty()) s.Errore(QStringLiteral("Inserire il Cognome ") + chi);
  } else {
    nome.clear();
    cognome.clear();
    if (denominazione.trimmed().isEmpty())
      s.Errore(QStringLiteral("Inserire la Denominazione ") + chi);
  }
}

// Chooses the form by PersonaFisica itself, so it doesn't rely on ControllaNomeAzienda having
// emptied the other fields. The simplified format calls it without that check.
void NomeAzienda(Scrittore& s) {
  const RecDatiMittenteFE& a = s.azienda;
  if (a.PersonaFisica) {
    s.Elemento("Nome", a.Nome, 60, 1);
    s.Elemento("Cognome", a.Cognome, 60, 1);
    s.ControllaCognome(a.Cognome);
  } else {
    s.Elemento("Denominazione", a.Denominazione, 80, 1);
  }
}

void NomeRappresentanteAzienda(Scrittore& s) {
  const RecDatiMittenteFE& a = s.azienda;
  if (a.PersonaFisicaRappr) {
    s.Elemento("Nome", a.NomeRappr, 60, 1);
    s.Elemento("Cognome", a.CognomeRappr, 60, 1);
    s.ControllaCognome(a.CognomeRappr);
  } else {
    s.Elemento("Denominazione", a.DenominazioneRappr, 80, 1);
  }
}

// The company's fiscal representative, when it has one: its VAT identifier (labelled etichetta
// in the error list) and its name.
void RappresentanteFiscaleAzienda(Scrittore& s, const QString& etichetta) {
  const RecDatiMittenteFE& a = s.azienda;
  // This compact form serves the simplified format. RappresentanteAziendaOrdinaria writes the
  // ordinary one, with the extra DatiAnagrafici and Anagrafica levels, the tax code, the title and
  // the EORI code.
  if (!a.RappresentanteFiscale) return;
  s.Apri("RappresentanteFiscale");
  s.Apri("IdFiscaleIVA", etichetta);
  s.Elemento("IdPaese", a.IdPaeseRappr, 2, 2);
  s.Elemento("IdCodice", a.IdCodiceRappr, 28, 1);
  s.Chiudi();
  s.ControllaPartitaIva(a.IdPaeseRappr, a.IdCodiceRappr);
  NomeRappresentanteAzienda(s);
  s.Chiudi();
}

// One address layout shared by the company's seat and its permanent establishment; tag names the
// group. The order of the elements is the schema's sequence and must be kept.
void SedeAzienda(Scrittore& s, const char* tag, const QString& etichetta, const QString& ind,
                 const QString& civico, const QString& cap, const QString& comune,
                 const QString& prov, const QString& nazione) {
  s.Apri(tag, etichetta);
  s.Elemento("Indirizzo", ind, 60, 1);
  s.ElementoOpz("NumeroCivico", civico, 8, 1);
  s.Elemento("CAP", cap, 5, 5);
  s.Elemento("Comune", comune, 60, 1);
  s.ElementoOpz("Provincia", prov, 2, 2);
  s.Elemento("Nazione", NazioneOIt(nazione), 2, 2);
  s.Chiudi();
}

// Fills the general form above with the seat's fields under the Sede tag.
void SedeAzienda(Scrittore& s, const QString& etichetta) {
  const RecDatiMittenteFE& a = s.azienda;
  SedeAzienda(s, "Sede", etichetta, a.IndirizzoSede, a.NumeroCivicoSede, a.CapSede,
              a.ComuneSede, a.ProvinciaSede, a.NazioneSede);
}

void StabileOrganizzazioneAzienda(Scrittore& s, const QString& etichetta) {
  const RecDatiMittenteFE& a = s.azienda;
  if (!a.StabileOrganizzazione) return;
  SedeAzienda(s, "StabileOrganizzazione", etichetta, a.IndirizzoStabile, a.NumeroCivicoStabile,
              a.CapStabile, a.ComuneStabile, a.ProvinciaStabile, a.NazioneStabile);
}

void IscrizioneReaAzienda(Scrittore& s, const QString& etichetta) {
  const RecDatiMittenteFE& a = s.azienda;
  if (!a.IscrizioneRea) return;
  s.Apri("IscrizioneREA", etichetta);
  s.Elemento("Ufficio", a.UfficioRea, 2, 2);
  s.Elemento("NumeroREA", a.NumeroRea, 20, 1);
  // A blank share capital counts as 0.0 and skips the converter, so errore stays false and no
  // error is reported for it.
  bool errore = false;
  const double capitale = a.CapitaleSociale.trimmed().isEmpty()
                              ? 0.0
                              : ConvertiRealeFlag(a.CapitaleSociale, 12, errore);
  if (errore) s.Errore(QStringLiteral("Valore numerico errato"));
  s.ElementoOpz("CapitaleSociale", ImportoXmlVuotoSeZero(12, capitale), 15, 4);
  // Choice 0 means a sole shareholder (SU) and 1 several shareholders (SM). Any other value gives
  // an empty text for the optional element.
  s.ElementoOpz("SocioUnico",
                a.SocioUnico == 0   ? QStringLiteral("SU")
                : a.SocioUnico == 1 ? QStringLiteral("SM")
                                    : QString(),
                2, 2);
  // LS stands for a company in liquidation and LN for one that is not; every value except 0 gives
  // LN.
  s.Elemento("StatoLiquidazione",
             a.StatoLiquidazione == 0 ? QStringLiteral("LS") : QStringLiteral("LN"), 2, 2);
  s.Chiudi();
}

void RegimeFiscaleAzienda(Scrittore& s) {
  const int p = s.azienda.RegimeFiscale;
  // The stored position counts from 0 and the code from 1: position 3 gives RF04 and 18 gives
  // RF19. A position outside 0..18, such as -1 or 19, falls back to RF01.
  const int n = p >= 0 && p < 19 ? p + 1 : 1;
  // RF03 stays in the stored list by position, but the schema in force refuses it.
  if (n == 3)
    s.Errore(QStringLiteral("Il Regime Fiscale RF03 non è più ammesso: sceglierne un altro "
                            "nei dati dell'azienda"));
  s.Elemento("RegimeFiscale", QStringLiteral("RF%1").arg(n, 2, 10, QLatin1Char('0')), 4, 4);
}

// In a self-invoice the seller is the addressee, so the company's own regime doesn't apply and the
// code depends on the document type chosen in Cb_TipDoc4.
void RegimeFiscaleAutofattura(Scrittore& s) {
  s.Elemento("RegimeFiscale", s.dati.Cb_TipDoc4 >= 1 ? QStringLiteral("RF18") : QStringLiteral("RF04"),
             4, 4);
}

void ContattiAzienda(Scrittore& s) {
  const RecDatiMittenteFE& a = s.azienda;
  // The telephone decides for the whole group: while it is blank, the fax and e-mail are not
  // written either.
  if (a.TelefonoContatti.trimmed().isEmpty()) return;
  s.Apri("Contatti", QStringLiteral("1.2.5"));
  s.ElementoOpz("Telefono", a.TelefonoContatti, 12, 5);
  s.ElementoOpz("Fax", a.Fax, 12, 5);
  s.ElementoOpz("Email", a.EmailContatti, 256, 7);
  s.Chiudi();
}

void RappresentanteAziendaOrdinaria(Scrittore& s) {
  RecDatiMittenteFE& a = s.azienda;
  if (!a.RappresentanteFiscale) return;
  s.Apri("RappresentanteFiscale");
  s.Apri("DatiAnagrafici");
  s.Apri("IdFiscaleIVA", QStringLiteral("1.3.1.1"));
  s.Elemento("IdPaese", a.IdPaeseRappr, 2, 2);
  s.Elemento("IdCodice", a.IdCodiceRappr, 28, 1);
  s.Chiudi();
  s.ControllaPartitaIva(a.IdPaeseRappr, a.IdCodiceRappr);
  s.ElementoOpz("CodiceFiscale", a.CodiceFiscaleRappr, 16, 11);
  s.ControllaCodiceFiscale(a.IdPaeseRappr, a.CodiceFiscaleRappr);
  s.Apri("Anagrafica", QStringLiteral("1.3.1.3"));
  // Has to run before the name is written, since it empties the fields that don't apply and
  // reports the missing ones.
  ControllaNomeAzienda(s, a.PersonaFisicaRappr, a.DenominazioneRappr, a.NomeRappr,
                       a.CognomeRappr, ChiRappresentante);
  NomeRappresentanteAzienda(s);
  s.ElementoOpz("Titolo", a.TitoloRappr, 10, 2);
  s.ElementoOpz("CodEORI", a.CodEoriRappr, 17, 13);
  // Closes, in order, Anagrafica, DatiAnagrafici and RappresentanteFiscale.
  s.Chiudi();
  s.Chiudi();
  s.Chiudi();
}

void TerzoIntermediario(Scrittore& s) {
  DatiFatturaElettronica& f = s.dati;
  if (!f.CheckBox_151 || f.Ed_15112_Iva.trimmed().isEmpty()) return;
  s.Apri("TerzoIntermediarioOSoggettoEmittente");
  s.Apri("DatiAnagrafici", QStringLiteral("1.5.1"));
  ScriviIdentitaSoggetto(s,
                         {f.Ed_15111_IdP, f.Ed_15112_Iva, f.Ed_1512_CodFisc, f.CheckBox_15Fis,
                          f.Ed_15131_Den, f.Ed_15132_Nome, f.Ed_15133_Cogn, f.Ed_15134_Tit,
                          f.Ed_15135_Eori},
                         QStringLiteral("1.5.1"), QStringLiteral("del Terzo Intermediario"));
  s.Chiudi();
  s.Chiudi();
}

void SoggettoEmittente(Scrittore& s) {
  // CC says that the buyer issued the document and TZ that a third party did. For any other choice
  // the element is left out, which means the seller issued it.
  if (s.dati.RadioGroup_16 == 1)
    s.ElementoOpz("SoggettoEmittente", QStringLiteral("CC"), 2, 2);
  else if (s.dati.RadioGroup_16 == 2)
    s.ElementoOpz("SoggettoEmittente", QStringLiteral("TZ"), 2, 2);
}

// Writes the ordinary format's parties in schema order. Each Apri needs its Chiudi on the same
// branch, or the groups that follow would end up nested in the wrong element.
void SoggettiOrdinaria(Scrittore& s) {
  RecDatiMittenteFE& a = s.azienda;
  const Destinatario d = LeggiDestinatario(s);

  s.Apri("CedentePrestatore");
  s.Apri("DatiAnagrafici");
  // With the roles swapped the seller's data come from the addressee, so the company's
  // professional register, REA and contact details are not written.
  if (s.ruoliScambiati) {
    IdentificativiDestinatario(s, d, QStringLiteral("1.2.1.1"));
    s.Apri("Anagrafica", QStringLiteral("1.2.1.3"));
    NomeDestinatario(s, d);
    s.ElementoOpz("Titolo", s.dati.Ed_TitOnor6, 10, 2);
    s.ElementoOpz("CodEORI", s.dati.Ed_NumEori6, 17, 13);
    s.Chiudi();
    // The ordinary format keeps the regime inside DatiAnagrafici, after Anagrafica, so it comes
    // before the closing; the simplified one puts it directly in the seller.
    RegimeFiscaleAutofattura(s);
    s.Chiudi();
    SedeDestinatario(s, d, QStringLiteral("1.2.2"));
  } else {
    IdentificativiAzienda(s, QStringLiteral("1.2.1.1"));
    s.Apri("Anagrafica", QStringLiteral("1.2.1.3"));
    ControllaNomeAzienda(s, a.PersonaFisica, a.Denominazione, a.Nome, a.Cognome, ChiCedente);
    NomeAzienda(s);
    s.ElementoOpz("Titolo", a.Titolo, 10, 2);
    s.ElementoOpz("CodEORI", a.CodEori, 17, 13);
    s.Chiudi();
    s.ElementoOpz("AlboProfessionale", a.AlboProfessionale, 60, 1);
    s.ElementoOpz("ProvinciaAlbo", a.ProvinciaAlbo, 2, 2);
    s.ElementoOpz("NumeroIscrizioneAlbo", a.NumeroIscrizioneAlbo, 60, 1);
    s.ElementoOpz("DataIscrizioneAlbo", s.Data(a.DataIscrizioneAlbo), 10, 10);
    RegimeFiscaleAzienda(s);
    s.Chiudi();
    SedeAzienda(s, QStringLiteral("1.2.2"));
    StabileOrganizzazioneAzienda(s, QStringLiteral("1.2.3"));
    IscrizioneReaAzienda(s, QStringLiteral("1.2.4"));
    ContattiAzienda(s);
    s.ElementoOpz("RiferimentoAmministrazione", s.dati.Ed_Rif_126, 20, 1);
  }
  s.Chiudi();

  RappresentanteAziendaOrdinaria(s);

  s.Apri("CessionarioCommittente");
  s.Apri("DatiAnagrafici");
  if (s.ruoliScambiati) {
    IdentificativiAzienda(s, QStringLiteral("1.4.1.1"));
    s.Apri("Anagrafica", QStringLiteral("1.4.1.3"));
    ControllaNomeAzienda(s, a.PersonaFisica, a.Denominazione, a.Nome, a.Cognome, ChiCedente);
    NomeAzienda(s);
    s.ElementoOpz("Titolo", a.Titolo, 10, 2);
    s.ElementoOpz("CodEORI", a.CodEori, 17, 13);
    s.Chiudi();
    s.Chiudi();
    SedeAzienda(s, QStringLiteral("1.4.2"));
  } else {
    IdentificativiDestinatario(s, d, QStringLiteral("1.4.1.1"));
    ControlliDestinatario(s, d);
    // A public body whose VAT code equals its tax code is not warned about. A VAT code beside a
    // different or blank tax code is.
    if (s.dati.RadioButton_UPA6 && !d.codice.isEmpty() && d.codice != d.codiceFiscale)
      s.Avviso(QString::fromUtf8(
          "Gli Enti che non emettono Fattura non hanno la  Partita IVA.  E’ consigliabile "
          "cancellare la Partita IVA e lasciare solo il Codice Fiscale."));
    s.Apri("Anagrafica", QStringLiteral("1.4.1.3"));
    // The warning changes nothing in the data: with the box ticked, NomeDestinatario still takes
    // the first name and surname.
    if (s.dati.CheckBox_Fis6 && s.dati.RadioButton_UPA6)
      s.Avviso(QStringLiteral("Gli Enti di solito non sono persone fisiche.  Controllare la "
                              "casella di spunta \"Persona Fisica\"."));
    NomeDestinatario(s, d);
    s.ElementoOpz("Titolo", s.dati.Ed_TitOnor6, 10, 2);
    s.ElementoOpz("CodEORI", s.dati.Ed_NumEori6, 17, 13);
    s.Chiudi();
    s.Chiudi();
    SedeDestinatario(s, d, QStringLiteral("1.4.2"));
    StabileOrganizzazioneDestinatario(s, QStringLiteral("1.4.3"));
    RappresentanteDestinatario(s, QStringLiteral("1.4.4.1"), false);
  }
  s.Chiudi();

  TerzoIntermediario(s);
  SoggettoEmittente(s);
}

void SoggettiSemplificata(Scrittore& s) {
  RecDatiMittenteFE& a = s.azienda;
  const Destinatario d = LeggiDestinatario(s);
  // Decided once for both roles: name and seat are written together or not at all, never half
  // filled.
  const bool completo = DestinatarioCompleto(s, d);

  s.Apri("CedentePrestatore");
  if (s.ruoliScambiati) {
    IdentificativiDestinatario(s, d, QStringLiteral("1.2.1.1"));
    ControlliDestinatario(s, d);
    // An incomplete addressee keeps its identifiers and the groups that follow, but loses both
    // name and seat.
    if (completo) {
      NomeDestinatario(s, d);
      SedeDestinatario(s, d, QStringLiteral("1.3.2.4"));
    }
    StabileOrganizzazioneDestinatario(s, QStringLiteral("1.2.7"));
    RappresentanteDestinatario(s, QStringLiteral("1.2.8.1"), false);
    RegimeFiscaleAutofattura(s);
  } else {
    IdentificativiAzienda(s, QStringLiteral("1.2.1"));
    NomeAzienda(s);
    SedeAzienda(s, QStringLiteral("1.2.2"));
    StabileOrganizzazioneAzienda(s, QStringLiteral("1.2.7"));
    RappresentanteFiscaleAzienda(s, QStringLiteral("1.2.8.1"));
    IscrizioneReaAzienda(s, QStringLiteral("1.2.94"));
    RegimeFiscaleAzienda(s);
  }
  s.Chiudi();

  s.Apri("CessionarioCommittente");
  if (s.ruoliScambiati) {
    // The simplified format splits the buyer in two: the fiscal identifiers first, then the name,
    // seat and related groups in AltriDatiIdentificativi.
    s.Apri("IdentificativiFiscali", QStringLiteral("1.3.1"));
    IdentificativiAzienda(s, QStringLiteral("1.3.1.1"));
    s.Chiudi();
    s.Apri("AltriDatiIdentificativi", QStringLiteral("1.3.2"));
    NomeAzienda(s);
    SedeAzienda(s, QStringLiteral("1.2.2"));
    StabileOrganizzazioneAzienda(s, QStringLiteral("1.3.2.5"));
    RappresentanteFiscaleAzienda(s, QStringLiteral("1.3.2.6.1"));
    s.Chiudi();
  } else {
    s.Apri("IdentificativiFiscali", QStringLiteral("1.3.1"));
    IdentificativiDestinatario(s, d, QStringLiteral("1.3.1.1"));
    s.Chiudi();
    ControlliDestinatario(s, d);
    // A missing city, for example, drops the whole group, including the establishment and the
    // representative. The checks in RappresentanteDestinatario are then skipped too.
    if (completo) {
      s.Apri("AltriDatiIdentificativi", QStringLiteral("1.3.2"));
      NomeDestinatario(s, d);
      SedeDestinatario(s, d, QStringLiteral("1.3.2.4"));
      StabileOrganizzazioneDestinatario(s, QStringLiteral("1.3.2.5"));
      RappresentanteDestinatario(s, QStringLiteral("1.3.2.6.1"), false);
      s.Chiudi();
    }
  }
  s.Chiudi();
  SoggettoEmittente(s);
}

}  // namespace

QString NazioneOIt(const QString& t) {
  // " de " becomes "DE" and a blank text becomes "IT". Nothing checks that the result is an
  // existing country code.
  const QString n = t.trimmed().toUpper();
  return n.isEmpty() ? QStringLiteral("IT") : n;
}

// Writes the contents of a DatiAnagrafici group that the caller opens and closes. The VAT
// identifier is written unconditionally, so TerzoIntermediario tests for a blank one beforehand.
void ScriviIdentitaSoggetto(Scrittore& s, const CampiSoggettoFE& c, const QString& etichetta,
                            const QString& chi) {
  // The normalised country is needed before both uses below: the IdPaese element and the two
  // identifier checks.
  c.paese = NazioneOIt(c.paese);
  s.Apri("IdFiscaleIVA", etichetta + QStringLiteral(".1"));
  s.Elemento("IdPaese", c.paese, 2, 2);
  s.Elemento("IdCodice", c.partitaIva, 28, 1);
  s.Chiudi();
  s.ControllaPartitaIva(c.paese, c.partitaIva);
  s.ElementoOpz("CodiceFiscale", c.codiceFiscale, 16, 11);
  s.ControllaCodiceFiscale(c.paese, c.codiceFiscale);
  s.Apri("Anagrafica", etichetta + QStringLiteral(".3"));
  // The same rule as ControllaNomeAzienda, with chi ending the messages: the form that doesn't
  // apply is emptied, and the missing parts of the other are reported.
  if (c.personaFisica) {
    c.denominazione.clear();
    if (c.nome.trimmed().isEmpty()) s.Errore(QStringLiteral("Inserire il Nome ") + chi);
    if (c.cognome.trimmed().isEmpty()) s.Errore(QStringLiteral("Inserire il Cognome ") + chi);
    s.Elemento("Nome", c.nome, 60, 1);
    s.Elemento("Cognome", c.cognome, 60, 1);
    s.ControllaCognome(c.cognome);
  } else {
    c.nome.clear();
    c.cognome.clear();
    if (c.denominazione.trimmed().isEmpty())
      s.Errore(QStringLiteral("Inserire la Denominazione ") + chi);
    s.Elemento("Denominazione", c.denominazione, 80, 1);
  }
  s.ElementoOpz("Titolo", c.titolo, 10, 2);
  s.ElementoOpz("CodEORI", c.eori, 17, 13);
  s.Chiudi();
}

// Only the format is chosen here; each of the two functions handles the swapped roles itself.
void ScriviSoggetti(Scrittore& s) {
  if (s.semplificata)
    SoggettiSemplificata(s);
  else
    SoggettiOrdinaria(s);
}

}  // namespace qo::scrittura_fe
