-- Two heats of a sprint: heat 57 has an older and a newer image of different
-- types, heat 58 a single image without data. Image 9 belongs to no heat.
-- Heat 59 lies in an event and a round with names far too long for a file name.
-- Image 4 of heat 57 has no capture time; images 11 and 12 of heat 59 the same one.
INSERT INTO events (id, name) VALUES (4, '100m Men'), (5, 'Sprünge Frauen'), (6, repeat('Long ', 60));
INSERT INTO rounds (id, event, name, seqno) VALUES
    (40, 4, 'Heat 1/2', 1), (50, 5, 'Final', 1), (60, 6, repeat('Round ', 50), 1);
INSERT INTO heats (id, round, seqno) VALUES (57, 40, 3), (58, 50, 1), (59, 60, 2);
INSERT INTO photofinishimages (id, heat, info, camera, type, since, imagedata) VALUES
    (1, 57, 'first', 'cam A', 'jpeg', '12:00:00+00', '\x0102030405'::bytea),
    (2, 57, 'second', 'cam A', 'jpeg', '12:00:05+00', '\xffd8ffe000104a4649'::bytea),
    (3, 58, 'no data', 'cam B', 'webp', '12:34:56.7891+02', NULL),
    (9, 0, 'stray', 'cam C', 'png', '12:02:00+00', '\x00'::bytea),
    (10, 0, 'tenths', 'cam C', 'png', '12:00:05.5-03', NULL),
    (11, 59, 'long names', 'cam D', 'png', '12:10:00+00', '\x01'::bytea),
    (4, 57, 'undated', 'cam A', 'jpeg', NULL, '\x09'::bytea),
    (12, 59, 'same moment', 'cam D', 'png', '12:10:00+00', '\x02'::bytea);
