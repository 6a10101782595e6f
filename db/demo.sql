-- Demo data: the "Kestrel Voorjaarsmeeting 2026" (competition 1), a two-day club
-- meeting in the middle of its second day, and the small "Kestrel Clubkampioenschappen
-- 2026" (competition 2). Day 1 is finished; on day 2 the 100m final and the men's
-- long jump are official, the pentathlon's long jump is under way and its 800m is
-- still to be seeded.
--
-- Ids at a glance (competition 1 unless noted):
--   events      1 100m Mannen (rounds 1 series: heats 1, 2; round 2 final: heat 3)
--               2 4x100m Vrouwen (round 3, heat 4)       3 Hoogspringen Vrouwen (round 4, heat 5)
--               4 Verspringen Mannen (round 5, heat 6)   5 Kogelstoten Mannen (round 6, heat 7)
--               6 Vijfkamp Vrouwen (rounds 7-11: heats 8-11, the 800m has none yet)
--               7 200m Vrouwen of competition 2 (round 12, heat 12)
--   photo-finish images 1 (heat 1), 2 and 3 (heat 3, 3 is the newest)
--   competition teams 1-6 in groups 1 (Mannen) and 2 (Vrouwen), 7 without a group
--
-- The meeting is held at UTC+2; as on every competition server, moments and times of
-- day are stored in UTC (14:00 local is 12:00:00+00). Session starts are local.
--
-- Plain INSERT statements only, with explicit ids; the identity sequences are moved
-- past them at the end.

INSERT INTO countries (id, code, name) VALUES
    (1, 'NED', 'Nederland'),
    (2, 'BEL', 'België'),
    (3, 'GER', 'Duitsland'),
    (4, 'GBR', 'Groot-Brittannië');

INSERT INTO languages (id, code, language) VALUES
    (1, 'nl', 'Nederlands'),
    (2, 'en', 'English'),
    (3, 'fr', 'Français');

INSERT INTO federations (id, name, code, country, language) VALUES
    (1, 'Nederlandse Atletiekbond', 'NAB', 1, 'nl'),
    (2, 'Vlaamse Atletiekliga', 'VAL', 2, 'nl');

-- Event type names and abbreviations (translation ids 101-120).
INSERT INTO translations (id, tid, language, value) VALUES
    (1, 101, 'nl', '100 meter'),
    (2, 101, 'en', '100 metres'),
    (3, 102, 'nl', '100m'),
    (4, 102, 'en', '100m'),
    (5, 103, 'nl', '4 x 100 meter estafette'),
    (6, 103, 'en', '4 x 100 metres relay'),
    (7, 104, 'nl', '4x100m'),
    (8, 104, 'en', '4x100m'),
    (9, 105, 'nl', 'Hoogspringen'),
    (10, 105, 'en', 'High jump'),
    (11, 106, 'nl', 'HS'),
    (12, 106, 'en', 'HJ'),
    (13, 107, 'nl', 'Verspringen'),
    (14, 107, 'en', 'Long jump'),
    (15, 108, 'nl', 'VS'),
    (16, 108, 'en', 'LJ'),
    (17, 109, 'nl', 'Kogelstoten'),
    (18, 109, 'en', 'Shot put'),
    (19, 110, 'nl', 'KS'),
    (20, 110, 'en', 'SP'),
    (21, 111, 'nl', 'Vijfkamp'),
    (22, 111, 'en', 'Pentathlon'),
    (23, 112, 'nl', '5K'),
    (24, 112, 'en', 'Pen'),
    (25, 113, 'nl', '100 meter horden'),
    (26, 113, 'en', '100 metres hurdles'),
    (27, 114, 'nl', '100mH'),
    (28, 114, 'en', '100mH'),
    (29, 115, 'nl', 'Kogelstoten 4 kg'),
    (30, 115, 'en', 'Shot put 4 kg'),
    (31, 116, 'nl', 'KS4'),
    (32, 116, 'en', 'SP4'),
    (33, 117, 'nl', '800 meter'),
    (34, 117, 'en', '800 metres'),
    (35, 118, 'nl', '800m'),
    (36, 118, 'en', '800m'),
    (37, 119, 'nl', '200 meter'),
    (38, 119, 'en', '200 metres'),
    (39, 120, 'nl', '200m'),
    (40, 120, 'en', '200m');

INSERT INTO eventtypes (id, name, abbreviation, standardname, standardabbreviation, windmode, windtime, fieldtype, implement, athletesquantity, precision, combinedeventsquantity, distance) VALUES
    (1, 101, 102, '100m', '100', 1, 10, ' ', 0.0, 1, 100, 0, 100),
    (2, 103, 104, '4x100m', '4x100', 0, 0, ' ', 0.0, 4, 100, 0, 400),
    (3, 105, 106, 'HJ', 'HJ', 0, 0, 'V', 0.0, 1, 100, 0, 0),
    (4, 107, 108, 'LJ', 'LJ', 2, 5, 'H', 0.0, 1, 100, 0, 0),
    (5, 109, 110, 'SP', 'SP', 0, 0, 'H', 7.26, 1, 100, 0, 0),
    (6, 111, 112, 'PEN', 'PEN', 0, 0, ' ', 0.0, 1, 1, 5, 0),
    (7, 113, 114, '100mH', '100H', 1, 10, ' ', 0.0, 1, 100, 0, 100),
    (8, 115, 116, 'SP', 'SP', 0, 0, 'H', 4.0, 1, 100, 0, 0),
    (9, 117, 118, '800m', '800', 0, 0, ' ', 0.0, 1, 100, 0, 800),
    (10, 119, 120, '200m', '200', 1, 10, ' ', 0.0, 1, 100, 0, 200);

INSERT INTO competitions (id, name, nationalcode, federation, startdate, enddate, outdoor, indoor, nonstadium, location, info, contact_name, contact_info, referee_name, referee_info) VALUES
    (1, 'Kestrel Voorjaarsmeeting 2026', 'NAB-2026-0412', 1, '2026-05-16', '2026-05-17', true, false, false, 'Sportpark De Wielewaal, Utrecht', 'Nationale baanwedstrijd, categorie B. Sponsor: Bakkerij Kooistra & Zn.', 'Marieke Doornbos', 'wedstrijdsecretariaat@avkestrel.example', 'Henk Stoffelsma', 'Scheidsrechter loopnummers: Ria Bakhuis'),
    (2, 'Kestrel Clubkampioenschappen 2026', 'NAB-2026-0655', 1, '2026-06-20', '2026-06-20', true, false, false, 'Sportpark De Wielewaal, Utrecht', 'Alleen voor leden van AV Kestrel.', 'Marieke Doornbos', 'wedstrijdsecretariaat@avkestrel.example', 'Henk Stoffelsma', '');

INSERT INTO sessions (id, competition, name, date, seqno) VALUES
    (1, 1, 'Zaterdagmiddag', '2026-05-16 13:30:00', 1),
    (2, 1, 'Zondagochtend', '2026-05-17 10:00:00', 2),
    (3, 2, 'Avondprogramma', '2026-06-20 19:00:00', 1);

INSERT INTO categories (id, name, abbreviation) VALUES
    (1, 'Mannen senioren', 'MSEN'),
    (2, 'Vrouwen senioren', 'VSEN'),
    (3, 'Mannen junioren A', 'MJA'),
    (4, 'Vrouwen junioren A', 'VJA'),
    (5, 'Mannen masters 35+', 'M35'),
    (6, 'Gastatleten', '');

INSERT INTO events (id, competition, name, abbreviation, info, status, type, seqno) VALUES
    (1, 1, '100m Mannen', '100m M', 'Memorial Jan Valkema', 5, 1, 10),
    (2, 1, '4x100m Vrouwen', '4x100m V', '', 5, 2, 20),
    (3, 1, 'Hoogspringen Vrouwen', 'HS V', 'Aanvangshoogte 1.50 m', 5, 3, 30),
    (4, 1, 'Verspringen Mannen', 'VS M', '', 5, 4, 40),
    (5, 1, 'Kogelstoten Mannen', 'KS M', '7,26 kg', 5, 5, 50),
    (6, 1, 'Vijfkamp Vrouwen', '5K V', 'Tweedaagse meerkamp', 3, 6, 60),
    (7, 2, '200m Vrouwen', '200m V', 'Clubkampioenschap', 5, 10, 10);

INSERT INTO eventcategories (id, event, category) VALUES
    (1, 1, 3),
    (2, 1, 1),
    (3, 2, 2),
    (4, 3, 4),
    (5, 3, 2),
    (6, 4, 1),
    (7, 5, 5),
    (8, 5, 1),
    (9, 6, 4),
    (10, 6, 6),
    (11, 7, 2);

INSERT INTO rounds (id, event, session, seqno, name, abbreviation, info, combinedeventtype, datescheduled, timescheduled, timeofficial, status, attempts) VALUES
    (1, 1, 1, 1, 'Series', 'S', '2 per serie + 2 snelste tijden naar de finale', 0, '2026-05-16', '12:00:00+00', '12:02:00+00', 5, 0),
    (2, 1, 2, 2, 'Finale', 'F', '', 0, '2026-05-17', '09:30:00+00', '09:31:00+00', 5, 0),
    (3, 2, 1, 1, 'Finale', 'F', '', 0, '2026-05-16', '13:30:00+00', '13:33:00+00', 5, 0),
    (4, 3, 1, 1, 'Finale', 'F', '1.50-1.55-1.60-1.65-1.68-1.71', 0, '2026-05-16', '12:30:00+00', '12:30:00+00', 5, 3),
    (5, 4, 2, 1, 'Finale', 'F', '', 0, '2026-05-17', '08:30:00+00', '08:30:00+00', 5, 3),
    (6, 5, 1, 1, 'Finale', 'F', '', 0, '2026-05-16', '14:00:00+00', '14:05:00+00', 5, 3),
    (7, 6, 1, 1, '100m horden', '100mH', '', 7, '2026-05-16', '11:30:00+00', '11:31:00+00', 5, 0),
    (8, 6, 1, 2, 'Hoogspringen', 'HS', '', 3, '2026-05-16', '12:45:00+00', '12:45:00+00', 5, 3),
    (9, 6, 1, 3, 'Kogelstoten', 'KS', '', 8, '2026-05-16', '14:45:00+00', '14:50:00+00', 5, 3),
    (10, 6, 2, 4, 'Verspringen', 'VS', '', 4, '2026-05-17', '08:00:00+00', '08:00:00+00', 3, 3),
    (11, 6, 2, 5, '800m ', '', 'Indeling volgt na het verspringen', 9, '2026-05-17', '10:30:00+00', NULL, 0, 0),
    (12, 7, 3, 1, 'Finale', 'F', '', 0, '2026-06-20', '17:15:00+00', '17:16:00+00', 5, 0);

INSERT INTO heats (id, round, seqno, info, timescheduled, timeofficial, status) VALUES
    (1, 1, 1, 'Serie 1', '12:00:00+00', '12:02:00+00', 5),
    (2, 1, 2, 'Serie 2', '12:07:00+00', '12:08:00+00', 5),
    (3, 2, 1, '', '09:30:00+00', '09:31:00+00', 5),
    (4, 3, 1, '', '13:30:00+00', '13:33:00+00', 5),
    (5, 4, 1, 'Groep A', '12:30:00+00', '12:30:00+00', 5),
    (6, 5, 1, '', '08:30:00+00', '08:30:00+00', 5),
    (7, 6, 1, '', '14:00:00+00', '14:05:00+00', 5),
    (8, 7, 1, '', '11:30:00+00', '11:31:00+00', 5),
    (9, 8, 1, '', '12:45:00+00', '12:45:00+00', 5),
    (10, 9, 1, '', '14:45:00+00', '14:50:00+00', 5),
    (11, 10, 1, '', '08:00:00+00', '08:00:00+00', 3),
    (12, 12, 1, '', '17:15:00+00', '17:16:00+00', 5);

INSERT INTO athletes (id, lastname, middlename, firstname, gender, birthdate, nationality) VALUES
    (1, 'Valkema', '', 'Joris', 'M', '1999-03-14', 1),
    (2, 'Oosterhuis', 'van', 'Sem', 'M', '2001-08-02', 1),
    (3, 'Kreek', 'de', 'Milan', 'M', '2000-11-23', 1),
    (4, 'Brouwerink', '', 'Thijs', 'M', '2007-05-30', 1),
    (5, 'Ankersmit', '', 'Ruben', 'M', '1998-01-17', 1),
    (6, 'Verhelst', '', 'Lucas', 'M', '2002-09-09', 2),
    (7, 'Welle', 'ter', 'Daan', 'M', '2003-04-04', 1),
    (8, 'Hoefnagel', '', 'Bram', 'M', '1997-12-01', 1),
    (9, 'Plaat', 'van der', 'Niels', 'M', '1996-06-21', 1),
    (10, 'Kooistra', '', 'Jesse', 'M', '1989-02-11', 1),
    (11, 'Brandsma', '', 'Timo', 'M', '1994-10-05', 1),
    (12, 'Oberhauser', '', 'Felix', 'M', '1986-07-19', 3),
    (13, 'Haverkamp', '', 'Fleur', 'F', '2002-02-26', 1),
    (14, 'Wijnbergen', '', 'Noor', 'F', '2004-07-13', 1),
    (15, 'Ruijter', 'de', 'Isa', 'F', '2001-05-08', 1),
    (16, 'Kampinga', '', 'Lotte', 'F', '2003-09-30', 1),
    (17, 'Oudshoorn', '', 'Sanne', 'F', '2000-03-03', 1),
    (18, 'Lingen', 'van', 'Eva', 'F', '2005-01-22', 1),
    (19, 'Terpstra', '', 'Julia', 'F', '1999-11-11', 1),
    (20, 'Dijkhuizen', '', 'Femke', 'F', '2002-06-06', 1),
    (21, 'Meerveld', '', 'Anouk', 'F', '2001-10-19', 1),
    (22, 'Jansma', '', 'Roos', 'F', '2003-12-12', 1),
    (23, 'Beek', 'van', 'Maud', 'F', '2000-08-28', 1),
    (24, 'Holtrop', '', 'Tess', 'F', '2004-04-15', 0),
    (25, 'Zandvliet', '', 'Lieke', 'F', '1998-05-27', 1),
    (26, 'Bosgraaf', '', 'Nina', 'F', '2006-02-09', 1),
    (27, 'Vanderstraeten', '', 'Elise', 'F', '1997-09-16', 2),
    (28, 'Reitsma', '', 'Demi', 'F', '2007-01-04', 1),
    (29, 'Wolters', '', 'Yara', 'F', '2007-08-18', 1),
    (30, 'Stoltenberg', '', 'Hanna', 'F', '2006-11-29', 3),
    (31, 'Groenewold', '', 'Merel', 'F', '2005-03-21', 1),
    (32, 'Lantinga', '', 'Vera', 'F', '2008-10-10', 1);

INSERT INTO teams (id, name, abbreviation, federationnumber) VALUES
    (1, 'AV Kestrel', 'KES', '10412'),
    (2, 'AV De Zwaluw', 'ZWA', '10388'),
    (3, 'Harbour & Polder AC', 'H&P', '10977'),
    (4, 'AC Veenendaal Vooruit', 'ACV', '10213'),
    (5, 'Leuvense Atletiekclub', 'LAC', 'B-2231');

INSERT INTO licenses (id, athlete, licensenumber, team) VALUES
    (1, 1, 'NAB-104237', 1),
    (2, 2, 'NAB-104274', 2),
    (3, 3, 'NAB-104311', 1),
    (4, 4, 'NAB-104348', 2),
    (5, 5, 'NAB-104385', 4),
    (6, 6, 'B-104422', 5),
    (7, 7, 'NAB-104459', 1),
    (8, 8, 'NAB-104496', 4),
    (9, 9, 'NAB-104533', 2),
    (10, 10, 'NAB-104570', 1),
    (11, 11, 'NAB-104607', 3),
    (13, 13, 'NAB-104681', 1),
    (14, 14, 'NAB-104718', 1),
    (15, 15, 'NAB-104755', 1),
    (16, 16, 'NAB-104792', 1),
    (17, 17, 'NAB-104829', 2),
    (18, 18, 'NAB-104866', 2),
    (19, 19, 'NAB-104903', 2),
    (20, 20, 'NAB-104940', 2),
    (21, 21, 'NAB-104977', 3),
    (22, 22, 'NAB-105014', 3),
    (23, 23, 'NAB-105051', 3),
    (24, 24, 'NAB-105088', 3),
    (25, 25, 'NAB-105125', 4),
    (26, 26, 'NAB-105162', 4),
    (27, 27, 'B-105199', 5),
    (28, 28, 'NAB-105236', 1),
    (29, 29, 'NAB-105273', 2),
    (30, 30, 'DE-105310', 0),
    (31, 31, 'NAB-105347', 1),
    (32, 32, 'NAB-105384', 1);

-- Competitors 1-30 belong to competition 1 (competitor id = athlete id), 31-33 to competition 2.
INSERT INTO competitors (id, competition, athlete, license, bib, displayname) VALUES
    (1, 1, 1, 1, '101', 'Joris Valkema'),
    (2, 1, 2, 2, '102', 'Sem van Oosterhuis'),
    (3, 1, 3, 3, '103', 'Milan de Kreek'),
    (4, 1, 4, 4, '104', 'Thijs Brouwerink'),
    (5, 1, 5, 5, '105', 'Ruben Ankersmit'),
    (6, 1, 6, 6, '106', 'Lucas Verhelst'),
    (7, 1, 7, 7, '107', 'Daan ter Welle'),
    (8, 1, 8, 8, '108', 'Bram Hoefnagel'),
    (9, 1, 9, 9, '109', 'Niels van der Plaat'),
    (10, 1, 10, 10, '110', 'Jesse Kooistra'),
    (11, 1, 11, 11, '111', 'Timo Brandsma'),
    (12, 1, 12, 0, '112', 'Felix Oberhauser'),
    (13, 1, 13, 13, '113', 'Fleur Haverkamp'),
    (14, 1, 14, 14, '114', 'Noor Wijnbergen'),
    (15, 1, 15, 15, '115', 'Isa de Ruijter'),
    (16, 1, 16, 16, '116', 'Lotte Kampinga'),
    (17, 1, 17, 17, '117', 'Sanne Oudshoorn'),
    (18, 1, 18, 18, '118', 'Eva van Lingen'),
    (19, 1, 19, 19, '119', 'Julia Terpstra'),
    (20, 1, 20, 20, '120', 'Femke Dijkhuizen'),
    (21, 1, 21, 21, '121', 'Anouk Meerveld'),
    (22, 1, 22, 22, '122', 'Roos Jansma'),
    (23, 1, 23, 23, '123', 'Maud van Beek'),
    (24, 1, 24, 24, '124', 'Tess Holtrop (H&P)'),
    (25, 1, 25, 25, '125', 'Lieke Zandvliet'),
    (26, 1, 26, 26, '126', 'Nina Bosgraaf'),
    (27, 1, 27, 27, '127', 'Elise Vanderstraeten'),
    (28, 1, 28, 28, '128', 'Demi Reitsma'),
    (29, 1, 29, 29, '129', 'Yara Wolters'),
    (30, 1, 30, 30, '130', 'Hanna Stoltenberg'),
    (31, 2, 13, 13, '7', 'Fleur Haverkamp'),
    (32, 2, 31, 31, '12', 'Merel Groenewold'),
    (33, 2, 32, 32, '15', 'Vera Lantinga');

INSERT INTO competitionteamgroups (id, competition, name) VALUES
    (1, 1, 'Clubklassement mannen'),
    (2, 1, 'Clubklassement vrouwen');

-- Participations 1-8 100m series, 9-14 100m final, 15-17 relay, 18-21 high jump, 22-25 long jump, 26-28 shot put,
-- 29-43 pentathlon (three per discipline; 41-43 the unseeded 800m), 44-46 competition 2.
INSERT INTO participations (id, round, heat, category, teamname, info, initialorder, laneorder, currentorder, currentorder_manual, currentorder_round, currentorder_round_manual, currentorder_combined, outofcompetition, qualified, points, points_manual, teampoints, teampoints_manual, teampoints_medals, bestresult) VALUES
    (1, 1, 1, 1, '', '', 0, 4, 1, 0, 1, 0, 0, 0, 1, 0, 0.0, 0.0, 0.0, '', 1),
    (2, 1, 1, 0, '', '', 0, 5, 2, 0, 4, 0, 0, 0, 1, 0, 0.0, 0.0, 0.0, '', 2),
    (3, 1, 1, 0, '', '', 0, 3, 3, 0, 5, 0, 0, 0, 2, 0, 0.0, 0.0, 0.0, '', 3),
    (4, 1, 1, 3, '', 'Junior', 0, 6, 4, 0, 7, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 4),
    (5, 1, 2, 0, '', '', 0, 4, 1, 0, 2, 0, 0, 0, 1, 0, 0.0, 0.0, 0.0, '', 5),
    (6, 1, 2, 0, '', '', 0, 3, 2, 0, 3, 0, 0, 0, 1, 0, 0.0, 0.0, 0.0, '', 6),
    (7, 1, 2, 0, '', '', 0, 5, 3, 0, 6, 0, 0, 0, 2, 0, 0.0, 0.0, 0.0, '', 7),
    (8, 1, 2, 0, '', 'Valse start', 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 8),
    (9, 2, 3, 0, '', '', 0, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 8.0, 0.0, 'G', 9),
    (10, 2, 3, 0, '', '', 0, 5, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 7.0, 0.0, 'S', 11),
    (11, 2, 3, 0, '', '', 0, 3, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 6.0, 0.0, 'B', 13),
    (12, 2, 3, 0, '', '', 0, 6, 4, 4, 4, 0, 0, 0, 0, 0, 0.0, 5.0, 0.0, '', 15),
    (13, 2, 3, 0, '', 'Gedeelde plaats op honderdsten, teampunten handmatig', 0, 7, 4, 5, 4, 5, 0, 0, 0, 0, 0.0, 4.0, 4.5, '', 17),
    (14, 2, 3, 0, '', '', 0, 2, 6, 0, 6, 0, 0, 0, 0, 0, 0.0, 3.0, 0.0, '', 19),
    (15, 3, 4, 2, 'AV Kestrel', '', 0, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 8.0, 0.0, 'G', 21),
    (16, 3, 4, 2, 'AV De Zwaluw', '', 0, 5, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 7.0, 0.0, 'S', 22),
    (17, 3, 4, 2, 'Harbour & Polder AC', '', 0, 3, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 6.0, 0.0, 'B', 23),
    (18, 4, 5, 2, '', '', 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 8.0, 0.0, 'G', 28),
    (19, 4, 5, 2, '', '', 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 7.0, 0.0, 'S', 38),
    (20, 4, 5, 2, '', '', 3, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 6.0, 0.0, 'B', 47),
    (21, 4, 5, 2, '', '', 4, 0, 4, 0, 4, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 53),
    (22, 5, 6, 1, '', '', 3, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 8.0, 0.0, 'G', 58),
    (23, 5, 6, 1, '', '', 1, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 7.0, 0.0, 'S', 62),
    (24, 5, 6, 1, '', '', 4, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 6.0, 0.0, 'B', 64),
    (25, 5, 6, 1, '', '', 2, 0, 4, 0, 4, 0, 0, 0, 0, 0, 0.0, 5.0, 0.0, '', 67),
    (26, 6, 7, 0, '', '', 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 8.0, 0.0, 'G', 70),
    (27, 6, 7, 0, '', '', 3, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 7.0, 0.0, 'S', 74),
    (28, 6, 7, 5, '', '', 1, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 6.0, 0.0, 'B', 76),
    (29, 7, 8, 4, '', '', 0, 4, 1, 0, 1, 0, 1, 0, 0, 950, 0.0, 0.0, 0.0, '', 78),
    (30, 7, 8, 4, '', '', 0, 5, 2, 0, 2, 0, 2, 0, 0, 860, 0.0, 0.0, 0.0, '', 79),
    (31, 7, 8, 6, '', 'Handgeklokt, punten handmatig', 0, 3, 3, 0, 3, 0, 0, 1, 0, 0, 788.0, 0.0, 0.0, '', 80),
    (32, 8, 9, 4, '', '', 0, 0, 1, 0, 1, 0, 1, 0, 0, 806, 0.0, 0.0, 0.0, '', 84),
    (33, 8, 9, 4, '', '', 0, 0, 2, 0, 2, 0, 2, 0, 0, 736, 0.0, 0.0, 0.0, '', 90),
    (34, 8, 9, 6, '', '', 0, 0, 3, 0, 3, 0, 0, 1, 0, 666, 0.0, 0.0, 0.0, '', 96),
    (35, 9, 10, 4, '', '', 0, 0, 1, 0, 1, 0, 1, 0, 0, 670, 0.0, 0.0, 0.0, '', 101),
    (36, 9, 10, 4, '', 'Punten gecorrigeerd door de jury', 0, 0, 2, 0, 2, 0, 2, 0, 0, 610, 812.0, 0.0, 0.0, '', 104),
    (37, 9, 10, 6, '', '', 0, 0, 3, 0, 3, 0, 0, 1, 0, 561, 0.0, 0.0, 0.0, '', 106),
    (38, 10, 11, 4, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 759, 0.0, 0.0, 0.0, '', 109),
    (39, 10, 11, 4, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 685, 0.0, 0.0, 0.0, '', 112),
    (40, 10, 11, 6, '', '', 0, 0, 0, 0, 0, 0, 0, 1, 0, 619, 0.0, 0.0, 0.0, '', 113),
    (41, 11, 0, 4, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 0),
    (42, 11, 0, 4, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 0),
    (43, 11, 0, 6, '', '', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0.0, 0.0, 0.0, '', 0),
    (44, 12, 12, 0, '', '', 0, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 114),
    (45, 12, 12, 0, '', '', 0, 5, 2, 0, 2, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 115),
    (46, 12, 12, 0, '', '', 0, 3, 3, 0, 3, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, '', 116);

INSERT INTO participants (id, participation, competitor, seqno) VALUES
    (1, 1, 1, 1),
    (2, 2, 2, 1),
    (3, 3, 3, 1),
    (4, 4, 4, 1),
    (5, 5, 5, 1),
    (6, 6, 6, 1),
    (7, 7, 7, 1),
    (8, 8, 8, 1),
    (9, 9, 1, 1),
    (10, 10, 5, 1),
    (11, 11, 6, 1),
    (12, 12, 2, 1),
    (13, 13, 3, 1),
    (14, 14, 7, 1),
    (15, 15, 13, 1),
    (16, 15, 14, 2),
    (17, 15, 15, 3),
    (18, 15, 16, 4),
    (19, 16, 17, 1),
    (20, 16, 18, 2),
    (21, 16, 19, 3),
    (22, 16, 20, 4),
    (23, 17, 21, 1),
    (24, 17, 22, 2),
    (25, 17, 23, 3),
    (26, 17, 24, 4),
    (27, 18, 25, 1),
    (28, 19, 27, 1),
    (29, 20, 15, 1),
    (30, 21, 26, 1),
    (31, 22, 10, 1),
    (32, 23, 9, 1),
    (33, 24, 3, 1),
    (34, 25, 7, 1),
    (35, 26, 11, 1),
    (36, 27, 10, 1),
    (37, 28, 12, 1),
    (38, 29, 28, 1),
    (39, 30, 29, 1),
    (40, 31, 30, 1),
    (41, 32, 28, 1),
    (42, 33, 29, 1),
    (43, 34, 30, 1),
    (44, 35, 28, 1),
    (45, 36, 29, 1),
    (46, 37, 30, 1),
    (47, 38, 28, 1),
    (48, 39, 29, 1),
    (49, 40, 30, 1),
    (50, 41, 28, 1),
    (51, 42, 29, 1),
    (52, 43, 30, 1),
    (53, 44, 31, 1),
    (54, 45, 32, 1),
    (55, 46, 33, 1);

INSERT INTO results (id, participation, seqno, value, metavalue, wind, type, info, timeperformed) VALUES
    (1, 1, 1, 10.62, 0.0, 1.2, '', '', '12:02:00+00'),
    (2, 2, 1, 10.85, 0.0, 1.2, '', '', '12:02:00+00'),
    (3, 3, 1, 10.91, 0.0, 1.2, '', '', '12:02:00+00'),
    (4, 4, 1, 11.2, 0.0, 1.2, '', '', '12:02:00+00'),
    (5, 5, 1, 10.71, 0.0, -0.4, '', '', '12:08:00+00'),
    (6, 6, 1, 10.8, 0.0, -0.4, '', '', '12:08:00+00'),
    (7, 7, 1, 11.02, 0.0, -0.4, '', '', '12:08:00+00'),
    (8, 8, 1, -4.0, 0.0, -9.0, '', '', '12:08:00+00'),
    (9, 9, 1, 10.48, 0.0, 0.8, '', '', '09:31:00+00'),
    (10, 9, 2, 0.142, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (11, 10, 1, 10.59, 0.0, 0.8, '', '', '09:31:00+00'),
    (12, 10, 2, 0.155, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (13, 11, 1, 10.66, 0.0, 0.8, '', '', '09:31:00+00'),
    (14, 11, 2, 0.161, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (15, 12, 1, 10.763, 0.0, 0.8, '', '', '09:31:00+00'),
    (16, 12, 2, 0.138, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (17, 13, 1, 10.77, 0.0, 0.8, '', '', '09:31:00+00'),
    (18, 13, 2, 0.17, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (19, 14, 1, 10.95, 0.0, 0.8, '', '', '09:31:00+00'),
    (20, 14, 2, 0.149, 0.0, -9.0, 'RCT', '', '09:31:00+00'),
    (21, 15, 1, 47.85, 0.0, -9.0, '', '', '13:33:00+00'),
    (22, 16, 1, 48.62, 0.0, -9.0, '', '', '13:33:00+00'),
    (23, 17, 1, 49.3, 0.0, -9.0, '', '', '13:33:00+00'),
    (24, 18, 1, 1.0, 1.55, -9.0, '', '', '12:34:00+00'),
    (25, 18, 2, 1.0, 1.6, -9.0, '', '', '12:37:00+00'),
    (26, 18, 3, 1.0, 1.65, -9.0, '', '', '12:40:00+00'),
    (27, 18, 4, -1.0, 1.68, -9.0, '', '', '12:43:00+00'),
    (28, 18, 5, 1.0, 1.68, -9.0, '', '', '12:46:00+00'),
    (29, 18, 6, -1.0, 1.71, -9.0, '', '', '12:49:00+00'),
    (30, 18, 7, -1.0, 1.71, -9.0, '', '', '12:52:00+00'),
    (31, 18, 8, -1.0, 1.71, -9.0, '', '', '12:55:00+00'),
    (32, 18, 9, -1.0, 1.71, -9.0, '', 'jo1', '12:58:00+00'),
    (33, 18, 10, 1.0, 1.68, -9.0, '', 'Barrage
JO2', '13:01:00+00'),
    (34, 19, 1, -2.0, 1.55, -9.0, '', '', '13:04:00+00'),
    (35, 19, 2, 1.0, 1.6, -9.0, '', '', '13:07:00+00'),
    (36, 19, 3, 1.0, 1.65, -9.0, '', '', '13:10:00+00'),
    (37, 19, 4, -1.0, 1.68, -9.0, '', '', '13:13:00+00'),
    (38, 19, 5, 1.0, 1.68, -9.0, '', '', '13:16:00+00'),
    (39, 19, 6, -1.0, 1.71, -9.0, '', '', '13:19:00+00'),
    (40, 19, 7, -1.0, 1.71, -9.0, '', '', '13:22:00+00'),
    (41, 19, 8, -1.0, 1.71, -9.0, '', '', '13:25:00+00'),
    (42, 19, 9, -1.0, 1.71, -9.0, '', 'JO1', '13:28:00+00'),
    (43, 19, 10, -1.0, 1.68, -9.0, '', 'jo2', '13:31:00+00'),
    (44, 20, 1, 1.0, 1.5, -9.0, '', '', '13:34:00+00'),
    (45, 20, 2, 1.0, 1.55, -9.0, '', '', '13:37:00+00'),
    (46, 20, 3, -1.0, 1.6, -9.0, '', '', '13:40:00+00'),
    (47, 20, 4, 1.0, 1.6, -9.0, '', '', '13:43:00+00'),
    (48, 20, 5, -1.0, 1.65, -9.0, '', '', '13:46:00+00'),
    (49, 20, 6, -1.0, 1.65, -9.0, '', '', '13:49:00+00'),
    (50, 20, 7, -1.0, 1.65, -9.0, '', '', '13:52:00+00'),
    (51, 21, 1, 1.0, 1.5, -9.0, '', '', '13:55:00+00'),
    (52, 21, 2, -1.0, 1.55, -9.0, '', '', '13:58:00+00'),
    (53, 21, 3, 1.0, 1.55, -9.0, '', '', '14:01:00+00'),
    (54, 21, 4, -1.0, 1.6, -9.0, '', '', '14:04:00+00'),
    (55, 21, 5, -1.0, 1.6, -9.0, '', '', '14:07:00+00'),
    (56, 21, 6, -1.0, 1.6, -9.0, '', '', '14:10:00+00'),
    (57, 22, 1, 7.12, 0.0, 1.4, '', '', '08:33:00+00'),
    (58, 22, 2, 7.31, 0.0, 0.9, '', '', '08:35:00+00'),
    (59, 22, 3, -1.0, 0.0, 1.8, '', '', '08:37:00+00'),
    (60, 23, 1, 6.95, 0.0, 0.2, '', '', '08:39:00+00'),
    (61, 23, 2, -1.0, 0.0, 0.7, '', '', '08:41:00+00'),
    (62, 23, 3, 7.08, 0.0, -0.3, '', '', '08:43:00+00'),
    (63, 24, 1, 6.64, 0.0, 1.1, '', '', '08:45:00+00'),
    (64, 24, 2, 6.81, 0.0, 2.3, '', '', '08:47:00+00'),
    (65, 24, 3, 6.77, 0.0, 0.0, '', '', '08:49:00+00'),
    (66, 25, 1, -1.0, 0.0, 0.5, '', '', '08:51:00+00'),
    (67, 25, 2, 6.52, 0.0, 1.0, '', '', '08:53:00+00'),
    (68, 25, 3, -2.0, 0.0, -9.0, '', '', '08:55:00+00'),
    (69, 26, 1, 15.42, 0.0, -9.0, '', '', '14:08:00+00'),
    (70, 26, 2, 15.87, 0.0, -9.0, '', '', '14:10:00+00'),
    (71, 26, 3, -1.0, 0.0, -9.0, '', '', '14:12:00+00'),
    (72, 27, 1, 14.08, 0.0, -9.0, '', '', '14:14:00+00'),
    (73, 27, 2, -1.0, 0.0, -9.0, '', '', '14:16:00+00'),
    (74, 27, 3, 14.65, 0.0, -9.0, '', '', '14:18:00+00'),
    (75, 28, 1, 13.96, 0.0, -9.0, '', '', '14:20:00+00'),
    (76, 28, 2, 14.21, 0.0, -9.0, '', '', '14:22:00+00'),
    (77, 28, 3, 13.5, 0.0, -9.0, '', '', '14:24:00+00'),
    (78, 29, 1, 14.2, 0.0, 0.6, '', '', '11:31:00+00'),
    (79, 30, 1, 14.85, 0.0, 0.6, '', '', '11:31:00+00'),
    (80, 31, 1, 15.4, 0.0, 0.6, '', '', '11:31:00+00'),
    (81, 32, 1, 1.0, 1.54, -9.0, '', '', '12:48:00+00'),
    (82, 32, 2, 1.0, 1.6, -9.0, '', '', '12:50:00+00'),
    (83, 32, 3, -1.0, 1.66, -9.0, '', '', '12:52:00+00'),
    (84, 32, 4, 1.0, 1.66, -9.0, '', '', '12:54:00+00'),
    (85, 32, 5, -1.0, 1.69, -9.0, '', '', '12:56:00+00'),
    (86, 32, 6, -1.0, 1.69, -9.0, '', '', '12:58:00+00'),
    (87, 32, 7, -1.0, 1.69, -9.0, '', '', '13:00:00+00'),
    (88, 33, 1, 1.0, 1.54, -9.0, '', '', '13:02:00+00'),
    (89, 33, 2, -1.0, 1.6, -9.0, '', '', '13:04:00+00'),
    (90, 33, 3, 1.0, 1.6, -9.0, '', '', '13:06:00+00'),
    (91, 33, 4, -1.0, 1.63, -9.0, '', '', '13:08:00+00'),
    (92, 33, 5, -1.0, 1.63, -9.0, '', '', '13:10:00+00'),
    (93, 33, 6, -1.0, 1.63, -9.0, '', '', '13:12:00+00'),
    (94, 34, 1, 1.0, 1.48, -9.0, '', '', '13:14:00+00'),
    (95, 34, 2, 1.0, 1.51, -9.0, '', '', '13:16:00+00'),
    (96, 34, 3, 1.0, 1.54, -9.0, '', '', '13:18:00+00'),
    (97, 34, 4, -1.0, 1.57, -9.0, '', '', '13:20:00+00'),
    (98, 34, 5, -1.0, 1.57, -9.0, '', '', '13:22:00+00'),
    (99, 34, 6, -1.0, 1.57, -9.0, '', '', '13:24:00+00'),
    (100, 35, 1, 11.85, 0.0, -9.0, '', '', '14:53:00+00'),
    (101, 35, 2, 12.1, 0.0, -9.0, '', '', '14:55:00+00'),
    (102, 35, 3, -1.0, 0.0, -9.0, '', '', '14:57:00+00'),
    (103, 36, 1, 10.95, 0.0, -9.0, '', '', '14:59:00+00'),
    (104, 36, 2, 11.2, 0.0, -9.0, '', '', '15:01:00+00'),
    (105, 36, 3, 11.02, 0.0, -9.0, '', '', '15:03:00+00'),
    (106, 37, 1, 10.45, 0.0, -9.0, '', '', '15:05:00+00'),
    (107, 37, 2, -1.0, 0.0, -9.0, '', '', '15:07:00+00'),
    (108, 37, 3, 10.31, 0.0, -9.0, '', '', '15:09:00+00'),
    (109, 38, 1, 5.7, 0.0, 0.4, '', '', '08:04:00+00'),
    (110, 38, 2, -1.0, 0.0, 1.2, '', '', '08:07:00+00'),
    (111, 39, 1, 5.38, 0.0, 0.4, '', '', '08:10:00+00'),
    (112, 39, 2, 5.45, 0.0, 1.2, '', '', '08:13:00+00'),
    (113, 40, 1, 5.2, 0.0, 0.4, '', '', '08:16:00+00'),
    (114, 44, 1, 24.88, 0.0, 0.6, '', '', '17:16:00+00'),
    (115, 45, 1, 25.3, 0.0, -9.0, 'MNL', 'Handtijd, elektronische tijdwaarneming uitgevallen', '17:16:00+00'),
    (116, 46, 1, 26.07, 0.0, 0.6, '', '', '17:16:00+00');

INSERT INTO penalties (id, participation, seqno, code, info, round_name, since) VALUES
    (1, 8, 1, 'TR16.8', 'Valse start, diskwalificatie', 'Series', '2026-05-16 12:08:04.31+00'),
    (2, 17, 1, 'YC', 'Baanovertreding wissel 3, waarschuwing', 'Finale', '2026-05-16 13:33:41.7+00'),
    (3, 17, 2, 'W', 'Te vroege wissel gemeld door wisselvakrechter', 'Finale', NULL);

INSERT INTO competitionteams (id, competition, teamgroup, name, code, info, currentorder, currentorder_manual, teampoints_total, teampoints_medals_total) VALUES
    (1, 1, 1, 'AV Kestrel', 'KES-M', 'Herenploeg', 1, 0, 41.5, '2-1-1'),
    (2, 1, 1, 'AV De Zwaluw', 'ZWA-M', 'Herenploeg', 3, 0, 12.0, '0-1-0'),
    (6, 1, 1, 'Combinatie Veenendaal/Harbour', 'CVH-M', 'Combinatieteam', 2, 0, 15.0, '1-1-0'),
    (3, 1, 2, 'AV Kestrel', 'KES-V', 'Damesploeg', 1, 0, 14.0, '1-0-1'),
    (4, 1, 2, 'AV De Zwaluw', 'ZWA-V', 'Damesploeg', 2, 2, 7.0, '0-1-0'),
    (5, 1, 2, 'Harbour & Polder AC', 'HPA-V', 'Damesploeg', 3, 3, 6.0, '0-0-1'),
    (7, 1, 0, 'Gastploeg Leuven', 'GST', 'Buiten mededinging', 0, 0, 6.0, '0-0-1');

INSERT INTO competitorsinteams (id, competitor, team) VALUES
    (1, 1, 1),
    (2, 3, 1),
    (3, 7, 1),
    (4, 10, 1),
    (5, 2, 2),
    (6, 4, 2),
    (7, 9, 2),
    (8, 5, 6),
    (9, 8, 6),
    (10, 11, 6),
    (11, 13, 3),
    (12, 14, 3),
    (13, 15, 3),
    (14, 16, 3),
    (15, 28, 3),
    (16, 17, 4),
    (17, 18, 4),
    (18, 19, 4),
    (19, 20, 4),
    (20, 29, 4),
    (21, 21, 5),
    (22, 22, 5),
    (23, 23, 5),
    (24, 24, 5),
    (25, 6, 7);

INSERT INTO records (id, athlete, eventtype, date, value, wind, seasonflag, alltimeflag) VALUES
    (1, 1, 1, '2025-07-12', 10.41, 1.1, 0, 1),
    (2, 1, 1, '2026-05-02', 10.55, 0.3, 1, 0),
    (3, 2, 1, '2025-08-30', 10.69, -0.2, 0, 1),
    (4, 3, 1, '2025-06-14', 10.78, 1.9, 0, 1),
    (5, 5, 1, '2024-07-06', 10.52, 0.0, 0, 1),
    (6, 6, 1, '2025-06-01', 10.61, 0.7, 0, 1),
    (7, 7, 1, '2026-04-25', 10.9, -9.0, 1, 1),
    (8, 25, 3, '2025-07-19', 1.71, -9.0, 0, 1),
    (9, 27, 3, '2024-06-22', 1.73, -9.0, 0, 1),
    (10, 15, 3, '2025-05-31', 1.62, -9.0, 0, 1),
    (11, 10, 4, '2023-08-12', 7.46, 1.6, 0, 1),
    (12, 9, 4, '2025-07-05', 7.22, 0.4, 0, 1),
    (13, 11, 5, '2025-09-06', 16.12, -9.0, 0, 1),
    (14, 10, 5, '2024-05-18', 14.9, -9.0, 0, 1),
    (15, 12, 5, '2019-06-29', 15.05, -9.0, 0, 1),
    (16, 28, 6, '2025-09-14', 3712, -9.0, 0, 1),
    (17, 29, 6, '2025-09-14', 3456, -9.0, 0, 1),
    (18, 28, 7, '2025-09-13', 14.11, 0.8, 0, 1),
    (19, 28, 3, '2025-09-13', 1.66, -9.0, 0, 1),
    (20, 28, 8, '2025-09-13', 12.32, -9.0, 0, 1),
    (21, 29, 4, '2025-09-14', 5.58, 1.5, 0, 1),
    (22, 29, 9, '2025-09-14', 142.37, -9.0, 0, 1),
    (23, 13, 10, '2025-06-21', 24.61, 1.2, 0, 1);

-- Photo-finish images: small greyscale PNG captures.
INSERT INTO photofinishimages (id, heat, info, camera, type, since, imagedata) VALUES
    (1, 1, 'Serie 1', 'Finishcamera 1', 'PNG', '12:02:13.8123+00', decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAYCAAAAACZliEAAAAANUlEQVR42mN4jRcwECFCrgYNMGAA4qGrAaenF+AFmNIMAxMPGnAwdDUM+XhA+HjoaqB2PAAASa6J+0/QJ7cAAAAASUVORK5CYII=', 'base64')),
    (2, 3, 'Finale, voorlopig', 'Finishcamera 1', 'PNG', '09:31:13.4+00', decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAYCAAAAACZliEAAAAANklEQVR42mN4jRcwECFCtgYNEGAAEUNXAy5PL8ALMKUZBigeNGBgCGsY8vEA97HG0NVA5XgAAJFBjQepLO0JAAAAAElFTkSuQmCC', 'base64')),
    (3, 3, 'Finale, officieel', 'Finishcamera 2', 'png', '09:31:15.0721+00', decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAYCAAAAACZliEAAAAAOElEQVR42mN4jRcwECFCvgYNIGAAERpDVwMOTy/ACzClGQYqHjSggEFj6GoY8vGgAQdDVwN14wEA7KmNBwpwah0AAAAASUVORK5CYII=', 'base64'));

INSERT INTO whatishappening (id, type, data, since) VALUES
    (1, 'Lensgate Results', '3;Finale 100m Mannen', '2026-05-17 09:32:02.118+00'),
    (2, 'announcement', 'Prijsuitreiking 100m mannen om 11:50 bij de hoofdtribune', '2026-05-17 09:40:00+00'),
    (3, 'sightline next event', '11;Vijfkamp Vrouwen, Verspringen', '2026-05-17 07:55:31.5+00'),
    (4, 'wind', 'Verspringen: tegenwind op de aanloop, gem. -0.3 m/s', '2026-05-17 08:47:12+00'),
    (5, '', 'oude testregel zonder type', '2026-05-17 06:00:00+00');

INSERT INTO log (id, "table", table_id, host, userprofile_id, "timestamp", type, parent_id, deleted) VALUES
    (1, 'heats', 3, 'VDX-TIMING', 2, '2026-05-17 09:31:02.514210+00', 'U', 2, false),
    (2, 'results', 9, 'VDX-TIMING', 2, '2026-05-17 09:31:44.120553+00', 'I', 9, false),
    (3, 'photofinishimages', 2, 'VDX-TIMING', 2, '2026-05-17 09:31:47.002881+00', 'I', 3, false),
    (4, 'photofinishimages', 3, 'VDX-TIMING', 2, '2026-05-17 09:32:01.731004+00', 'I', 3, false),
    (5, 'participations', 9, 'VDX-SECRETARIAAT', 1, '2026-05-17 09:33:10.000001+00', 'U', 1, false),
    (6, 'results', 113, 'VDX-VERSPRINGEN', 4, '2026-05-17 08:04:12.377120+00', 'I', 40, false),
    (7, 'records', 2, 'VDX-SECRETARIAAT', 1, '2026-05-17 09:45:23.908412+00', 'U', 1, false);

-- Move the identity sequences past the explicit ids.
SELECT setval(pg_get_serial_sequence('countries', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM countries), false);
SELECT setval(pg_get_serial_sequence('languages', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM languages), false);
SELECT setval(pg_get_serial_sequence('translations', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM translations), false);
SELECT setval(pg_get_serial_sequence('federations', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM federations), false);
SELECT setval(pg_get_serial_sequence('competitions', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM competitions), false);
SELECT setval(pg_get_serial_sequence('sessions', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM sessions), false);
SELECT setval(pg_get_serial_sequence('categories', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM categories), false);
SELECT setval(pg_get_serial_sequence('eventtypes', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM eventtypes), false);
SELECT setval(pg_get_serial_sequence('events', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM events), false);
SELECT setval(pg_get_serial_sequence('eventcategories', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM eventcategories), false);
SELECT setval(pg_get_serial_sequence('rounds', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM rounds), false);
SELECT setval(pg_get_serial_sequence('heats', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM heats), false);
SELECT setval(pg_get_serial_sequence('athletes', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM athletes), false);
SELECT setval(pg_get_serial_sequence('teams', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM teams), false);
SELECT setval(pg_get_serial_sequence('licenses', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM licenses), false);
SELECT setval(pg_get_serial_sequence('competitors', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM competitors), false);
SELECT setval(pg_get_serial_sequence('competitionteamgroups', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM competitionteamgroups), false);
SELECT setval(pg_get_serial_sequence('competitionteams', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM competitionteams), false);
SELECT setval(pg_get_serial_sequence('competitorsinteams', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM competitorsinteams), false);
SELECT setval(pg_get_serial_sequence('participations', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM participations), false);
SELECT setval(pg_get_serial_sequence('participants', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM participants), false);
SELECT setval(pg_get_serial_sequence('results', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM results), false);
SELECT setval(pg_get_serial_sequence('penalties', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM penalties), false);
SELECT setval(pg_get_serial_sequence('records', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM records), false);
SELECT setval(pg_get_serial_sequence('photofinishimages', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM photofinishimages), false);
SELECT setval(pg_get_serial_sequence('whatishappening', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM whatishappening), false);
SELECT setval(pg_get_serial_sequence('log', 'id'), (SELECT COALESCE(max(id), 0) + 1 FROM log), false);
